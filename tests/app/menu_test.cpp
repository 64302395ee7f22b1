// The main menu headless: every item with its name, shortcut and English
// caption, the order of steps of the input commands, the menu enabling, the
// guided input, the strength dialog choice and the language switch.
#include "app/maincommands.h"
#include "app/mainmenu.h"
#include "app/menutexts.h"
#include "app/projectcommands.h"
#include "appfixture.h"
#include "common/askedboxes.h"
#include "dialogs/dialogservices.h"
#include "foundation/messagecollector.h"
#include "gearpair/gearpairdata.h"
#include "planetary/bearings/planetbearing.h"
#include "planetary/documentation.h"
#include "planetary/stage.h"
#include "planetary/stagecalc.h"
#include "testcommands.h"

#include <map>
#include <set>

namespace
{

// Every named entry (items, submenus, named separators), depth first.
std::vector<const platform::MenuEntrySpec*> Entries(const std::vector<platform::MenuEntrySpec>& Menus)
{
    // Pushes a node before recursing into its children, so parents come before their subitems.
    // Unnamed entries, such as plain separators, are left out, but their children are still
    // walked. The pointers point into Menus, so the caller must keep that vector alive and
    // unresized while it uses them.
    std::vector<const platform::MenuEntrySpec*> out;
    for (const auto& e : Menus) {
        if (!e.Name.empty()) out.push_back(&e);
        for (const auto* c : Entries(e.Children))
            out.push_back(c);
    }
    return out;
}

} // namespace

class MenuTest : public AppTest
{
  protected:
    // Order matters: the base fixture first, then the defaults, then the platform services.
    // DataDir and TempDir are then pointed at the test's own directory. Last comes the caption
    // update, so every test starts on the English captions the first test checks.
    void SetUp() override
    {
        AppTest::SetUp();
        InitProgramLoadDefaults();
        InstallPlatformServices();
        telmvar.DataDir = dir.string() + "/";
        telmvar.TempDir = dir.string() + "/";
        ResetDialogServices();
        UpdateMenuCaptions();
        // Every redraw becomes a "redraw" event, so Count("redraw") tells how often a command
        // redrew.
        hh.Redraw = [this] { events.push_back("redraw"); };
    }

    // A form that records itself and answers OK or Cancel.
    void Form(const std::string& Name, bool Ok)
    {
        // Name and Ok are captured by value, so the hook outlives the call. A later Form for the
        // same name replaces the earlier hook, which is how a row overrides AllForms. Cancel is
        // modelled only by setting telmvar.Aborted, the flag the commands read after a form.
        hh.Forms[Name] = [this, Name, Ok] {
            events.push_back(Name);
            if (!Ok) telmvar.Aborted = true;
        };
    }
    void AllForms(bool Ok)
    {
        // Registers all twelve forms the input commands and the guided input can open, so a
        // command that opens several in turn always finds a recorded answer.
        for (const char* f : {"TForm_qyr7text", "TForm_qyr7antr", "TForm_qyr7vor", "TForm_qyr7prof",
                              "TForm_qyr7geo", "TForm_qyr7wst", "TForm_qyr7qual", "TForm_qyr7mes",
                              "TForm_qyr7fs0", "TForm_qyrlk1", "TForm_qyr5con2", "TForm_qyr5con3"})
            Form(f, Ok);
    }
    int Count(const std::string& What) const
    {
        // Counts equal entries in the event log; for example, two redraws give Count("redraw") ==
        // 2.
        return static_cast<int>(std::count(events.begin(), events.end(), What));
    }
    // Dereferences Find without a check, so it may only be called with a name the menu has.
    std::string Caption(const std::string& Name) const { return mainmenu.Find(Name)->Caption; }

    // Ordered log shared by every hook: form names, "redraw", "compact" and "texts".
    std::vector<std::string> events;
    // The tests click these commands and reach them by item name.
    TTestCommands hh; // the commands the tests click, in place of the program's
};

TEST_F(MenuTest, EveryItemOnceWithItsCommandShortcutAndTheEnglishBlocksCaption)
{
    // Only these eight items carry a shortcut; every other named entry must have an empty one.
    const std::map<std::string, std::string> shortcuts = {
        {"mi_fileNew", "Ctrl+N"},   {"mi_fileOpen", "Ctrl+O"}, {"mi_FileSave", "Ctrl+S"},
        {"mi_fileprint", "Ctrl+P"}, {"mi_file1", "Shift+F1"},  {"mi_file2", "Shift+F2"},
        {"mi_file3", "Shift+F3"},   {"mi_file4", "Shift+F4"}};
    // insert returns false as its second member on a repeated name, so a duplicate fails once per
    // extra occurrence.
    std::set<std::string> names;
    for (const auto* e : Entries(mainmenu.Bar.Menus)) {
        EXPECT_TRUE(names.insert(e->Name).second) << e->Name << " twice";
        EXPECT_EQ(e->Shortcut, shortcuts.count(e->Name) ? shortcuts.at(e->Name) : "") << e->Name;
    }
    // Each command name the menu declares must have a handler in hh.
    for (const auto& name : MenuCommandNames(mainmenu))
        EXPECT_TRUE(hh.HasHandler(name)) << name << " has no command";
    // The English block gives the captions the form declares, a wheel or a
    // mesh with its accelerator; the mesh animations say what they are.
    const std::map<std::string, std::string> composed = {{"mi_viewanimationeingriffSPi", "Animation S-Pi"},
                                                         {"mi_viewanimationeingriffPiPe", "Animation Pi-Pe"},
                                                         {"mi_viewanimationeingriffPH", "Animation P-H"}};
    // Strips the & accelerator marks so "&File" and "File" compare equal; the mark may sit on a
    // different letter in the declared form than in the English block.
    const auto bare = [](std::string Text) {
        std::erase(Text, '&');
        return Text;
    };
    // A fresh build holds the captions as declared; the live mainmenu holds them as the English
    // block set them in SetUp.
    const TMainMenu declared = BuildMainMenu();
    for (const auto* d : Entries(declared.Bar.Menus))
        EXPECT_EQ(bare(Caption(d->Name)), bare(composed.count(d->Name) ? composed.at(d->Name) : d->Caption))
            << d->Name;
    // Every command belongs to an item.
    for (const auto& name : hh.HandlerNames())
        EXPECT_NE(mainmenu.Find(name), nullptr) << name;
    // Start state: the spreadsheet transfers wait for Start Excel; the
    // recent items and their separator wait for a recent file.
    EXPECT_FALSE(mainmenu.Find("mi_oleExportExcel")->Enabled);
    // Both transfer items start disabled, as do the recent file entries below, which start hidden.
    EXPECT_FALSE(mainmenu.Find("mi_oleImportExcel")->Enabled);
    EXPECT_FALSE(mainmenu.Find("mi_file1")->Visible);
    EXPECT_FALSE(mainmenu.Find(RecentSeparatorName)->Visible);
}

TEST_F(MenuTest, TheWindowGetsTheMenuAndClicksReachTheCommands)
{
    // A separate command set attached to the window proves that the window's own dispatch reaches
    // handlers, independent of hh.
    TTestCommands local;
    local.Attach(headless->MainWindow());
    const auto* bar = &headless->MainWindow().MenuBar();
    // ASSERT stops the test before Menus[0] is read if the bar was not built with its nine top
    // menus.
    ASSERT_EQ(bar->Menus.size(), 9u);
    EXPECT_EQ(bar->Menus[0].Name, "mi_file");
    local.Forms["TForm_qyr7text"] = [this] { events.push_back("texts"); };
    // Dispatches by item name, the same path a real menu click takes; the hook pushes "texts"
    // exactly once.
    headless->MainWindow().OnMenuCommand("mi_EditText");
    EXPECT_EQ(Count("texts"), 1);
}

// --- the input commands -------------------------------------------------------------

struct EditRow {
    // The menu item clicked.
    const char* Item;
    // The form that item must open exactly once.
    const char* Form;
    // The answer the form gives: true for OK, false for Cancel.
    bool Ok;
    // The number of stage calculations the command must run.
    int Calcs;
    // The number of redraws expected.
    int Redraws;
    // The expected telmvar.DataModified after the command.
    bool Modified;
    // The form writes into the stage before it returns, as its table,
    // converter and proposal buttons do; Cancel does not undo that.
    bool Writes = false;
};

class EditCommands : public MenuTest, public ::testing::WithParamInterface<EditRow>
{
};

TEST_P(EditCommands, RunTheirStepsInTheirOrder)
{
    // AllForms answers OK everywhere; Form then overrides only this row's form with the row's
    // answer.
    const EditRow& r = GetParam();
    AllForms(true);
    Form(r.Form, r.Ok);
    // A writing form appends "-2" to a real input field before it answers. The text form changes
    // the remark line, and every other form changes the planet part number. Only a real change may
    // leave DataModified set after Cancel.
    if (r.Writes)
        hh.Forms[r.Form] = [this, r] {
            events.push_back(r.Form);
            (r.Form == std::string("TForm_qyr7text") ? telmvar.RemarkLines[1]
                                                     : PlanetaryGears.PartNumber[1]) += "-2";
            telmvar.Aborted = !r.Ok;
        };
    // With CalcMethod 1 on a 1280x1024 screen, the strength item opens the full TForm_qyr7fs0
    // dialog, as the StrengthChoice row for that case shows. Without this, the fs0 rows would run
    // the compact sequence and Count(r.Form) would be 0.
    winutil.QueryScreen = [] {
        TScreenInfo s;
        s.ScreenWidth = 1280;
        s.ScreenHeight = 1024;
        return s;
    };
    GearPair.CalcMethod = 1;
    // The program calculates the stage when it starts and after each input,
    // so a dialog always opens on a calculated stage.
    CalcPlanetaryStage();
    // Cleared after the start calculation, so Runs counts only the calculations the clicked
    // command starts.
    stagecalc.Runs = 0;
    // Click returns false for a disabled or unhandled item, so ASSERT stops a row whose item
    // cannot be reached.
    ASSERT_TRUE(hh.Click(r.Item));
    EXPECT_EQ(Count(r.Form), 1);
    EXPECT_EQ(stagecalc.Runs, r.Calcs);
    EXPECT_EQ(Count("redraw"), r.Redraws);
    EXPECT_EQ(telmvar.DataModified, r.Modified);
    // Aborted stays set only when the form was cancelled and no calculation followed. For example,
    // TForm_qyr7geo cancelled has 0 calculations, so Aborted stays true; TForm_qyr7prof cancelled
    // has 1 calculation, which clears it.
    EXPECT_EQ(telmvar.Aborted, !r.Ok && r.Calcs == 0) << "the calculation clears it";
}

// OK on the text form alone changes nothing: no calculation, no redraw, not modified. A write
// during that OK brings one redraw and the modified mark, but still no calculation.
const EditRow EditRows[] = {
    {"mi_EditText", "TForm_qyr7text", true, 0, 0, false},
    {"mi_EditText", "TForm_qyr7text", true, 0, 1, true, true},
    {"mi_editVerzahnungswerkzeug", "TForm_qyr7prof", true, 1, 1, true},
    // Recalculated and redrawn after Cancel; modified only when a button of
    // the dialog wrote into the stage.
    {"mi_editVerzahnungswerkzeug", "TForm_qyr7prof", false, 1, 1, false},
    {"mi_editVerzahnungswerkzeug", "TForm_qyr7prof", false, 1, 1, true, true},
    {"mi_editabmessungen", "TForm_qyr7geo", true, 0, 1, true},
    {"mi_editabmessungen", "TForm_qyr7geo", false, 0, 0, false},
    {"mi_editqualitaet", "TForm_qyr7qual", false, 1, 1, false},
    {"mi_editqualitaet", "TForm_qyr7qual", false, 1, 1, true, true},
    {"mi_editmessen", "TForm_qyr7mes", true, 1, 1, true},
    {"mi_editmessen", "TForm_qyr7mes", false, 1, 1, false},
    {"mi_editmessen", "TForm_qyr7mes", false, 1, 1, true, true},
    {"mi_editAntrieb", "TForm_qyr7antr", true, 1, 1, true},
    {"mi_editAntrieb", "TForm_qyr7antr", false, 1, 1, false},
    {"mi_editAntrieb", "TForm_qyr7antr", false, 1, 1, true, true},
    // Materials: recalculated and redrawn even after Cancel, modified after a table pick.
    {"mi_EditMaterial", "TForm_qyr7wst", false, 1, 1, false},
    {"mi_EditMaterial", "TForm_qyr7wst", false, 1, 1, true, true},
    {"mi_EditMaterial", "TForm_qyr7wst", true, 1, 1, true},
    {"mi_editfestigkeit", "TForm_qyr7fs0", true, 1, 1, true},
    {"mi_editfestigkeit", "TForm_qyr7fs0", false, 1, 1, false},
    {"mi_editfestigkeit", "TForm_qyr7fs0", false, 1, 1, true, true},
    {"mi_editberechnungsmethodeabmessungen", "TForm_qyr5con2", true, 1, 1, true},
    {"mi_editberechnungsmethodefestigkeit", "TForm_qyr5con3", false, 0, 0, false},
};

// Builds names such as "mi_editmessen_Cancel_AfterAWrite"; item names hold only letters, digits
// and underscores, so each name is a valid test name and unique per row.
INSTANTIATE_TEST_SUITE_P(Rows, EditCommands, ::testing::ValuesIn(EditRows),
                         [](const ::testing::TestParamInfo<EditRow>& i) {
                             return std::string(i.param.Item) + (i.param.Ok ? "_Ok" : "_Cancel") +
                                    (i.param.Writes ? "_AfterAWrite" : "");
                         });

TEST_F(MenuTest, PredimensioningAsksOnModifiedInputAndKeepsTheBearingsOnCancel)
{
    AllForms(true);
    // Defines planet bearing 1, so each step below can check whether the command cleared it.
    PlanetBearings[1].d = 30;
    PlanetBearings[1].Designation = "NJ 206";
    telmvar.DataModified = true;
    // The modified input makes the command ask first; the queued No ends it before the
    // predimensioning form opens.
    headless->HeadlessMessages().QueueAnswer(platform::MessageAnswer::No);
    hh.Click("mi_editPreDimensioning");
    EXPECT_EQ(Count("TForm_qyr7vor"), 0);
    EXPECT_EQ(AskedAt(Boxes()), "Overwrite old input?");
    EXPECT_TRUE(PlanetBearingDefined(1));

    // With unmodified input no question is asked, so nothing is queued; the form opens and its
    // Cancel must keep the bearing.
    telmvar.DataModified = false;
    Form("TForm_qyr7vor", false);
    hh.Click("mi_editPreDimensioning");
    EXPECT_EQ(Count("TForm_qyr7vor"), 1);
    EXPECT_TRUE(PlanetBearingDefined(1)) << "a cancelled predimensioning keeps the bearings";
    EXPECT_FALSE(telmvar.DataModified);

    // OK replaces the input: the bearing definition is cleared and the project is marked.
    Form("TForm_qyr7vor", true);
    hh.Click("mi_editPreDimensioning");
    EXPECT_FALSE(PlanetBearingDefined(1));
    EXPECT_TRUE(telmvar.DataModified);
}

TEST_F(MenuTest, ABearingPickIsMarkedModifiedWhileNoStageViewCanShowIt)
{
    // The stage views come later; until then a chosen bearing must still
    // count as unsaved input and no "not available" box may interrupt it.
    int picks = 0;
    // Counts the picks; the planet index passed in is ignored here.
    hh.BearingPick = [&picks](int) { ++picks; };
    telmvar.DataModified = false;
    // The box count is taken beforehand, so any box the pick adds shows up as a difference.
    const size_t boxes = Boxes().size();
    ASSERT_TRUE(hh.Click("mi_editwaelzdatenbankPi"));
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(telmvar.DataModified);
    EXPECT_EQ(Boxes().size(), boxes);
}

TEST_F(MenuTest, AStandardSpectrumEditCancelledHalfwayKeepsTheStageSpectrum)
{
    PlanetaryStage.LoadSpectrumCount = 2;
    // The second member is the T the later check reads: 100 for level 1, 50 for level 2.
    PlanetaryStage.LoadSpectrum[1] = {1e6L, 100};
    PlanetaryStage.LoadSpectrum[2] = {2e6L, 50};
    // A copy of the stage spectrum before any edit, compared element by element later.
    const auto before = PlanetaryStage.LoadSpectrum;
    // Ended as left after a cancelled or refused load, with nothing changed: nothing to save.
    GearPair.LoadSpectrumCount = 2;
    hh.SpectrumEditor = [] {};
    hh.Click("mi_editlastkollektivstandard");
    EXPECT_FALSE(telmvar.DataModified);
    // Runs is cleared here so the cancelled edit below can be shown to start no calculation.
    stagecalc.Runs = 0;
    // The editor changes the working copy and then cancels; the command must restore the working
    // copy from the stage rather than take over the changed values.
    hh.SpectrumEditor = [] {
        GearPair.LoadSpectrum[1].T = 999;
        GearPair.LoadSpectrumCount = 1;
        telmvar.Aborted = true;
    };
    hh.Click("mi_editlastkollektivstandard");
    EXPECT_EQ(PlanetaryStage.LoadSpectrumCount, 2);
    EXPECT_TRUE(PlanetaryStage.LoadSpectrum == before);
    EXPECT_EQ(GearPair.LoadSpectrum[1].T, 100) << "the working copy is the stage's again";
    EXPECT_FALSE(telmvar.DataModified);
    EXPECT_EQ(stagecalc.Runs, 0);

    // The table cancelled: the same.
    Form("TForm_qyrlk1", false);
    // Replaces the hook Form just set: this one changes level 2 before cancelling and records no
    // event.
    hh.Forms["TForm_qyrlk1"] = [] {
        GearPair.LoadSpectrum[2].T = 1;
        telmvar.Aborted = true;
    };
    // The table path must restore the stage spectrum as the standard editor does.
    hh.Click("mi_editlastkollektivtabelle");
    EXPECT_TRUE(PlanetaryStage.LoadSpectrum == before);
    EXPECT_FALSE(telmvar.DataModified);
}

TEST_F(MenuTest, EnablingFollowsMessagesSpectrumAndBearings)
{
    // Three messages: the caption shows the count and the item is enabled. Without a spectrum or a
    // bearing, their items stay disabled.
    error0.ErrorCount = 3;
    hh.UpdateMenuEnabling();
    EXPECT_EQ(Caption("mi_viewErrorMessages"), "&Error messages (3)");
    EXPECT_TRUE(mainmenu.Find("mi_viewErrorMessages")->Enabled);
    EXPECT_FALSE(mainmenu.Find("mi_viewLastkollektiv")->Enabled);
    EXPECT_FALSE(mainmenu.Find("mi_viewprintlastkollektiv")->Enabled);
    EXPECT_FALSE(mainmenu.Find("mi_viewprintwaelzlager")->Enabled);
    // A disabled item is refused by Click itself, which returns false.
    EXPECT_FALSE(hh.Click("mi_viewprintwaelzlager")) << "a disabled item cannot be chosen";
    // The pick defines the chosen planet's bearing, which is what enables the bearing print item.
    hh.BearingPick = [](int n) {
        PlanetBearings[n].Designation = "NJ 206";
        PlanetBearings[n].d = 30;
    };
    // The window's menu bar is checked right after the pick, with no UpdateMenuEnabling call in
    // between.
    ASSERT_TRUE(
        hh.Click("mi_editwaelzdatenbankPi")); // a pick enables it at once, without a redraw of its own
    EXPECT_TRUE(platform::FindMenuEntry(headless->MainWindow().MenuBar(), "mi_viewprintwaelzlager")->Enabled);

    // No messages, one spectrum level and bearing 2 defined: each item's enabling flips from the
    // first half.
    error0.ErrorCount = 0;
    PlanetaryStage.LoadSpectrumCount = 1;
    PlanetBearings[2].d = 25;
    PlanetBearings[2].Designation = "6205";
    hh.UpdateMenuEnabling();
    EXPECT_EQ(Caption("mi_viewErrorMessages"), "&Error messages (0)");
    // With zero messages the item is disabled, while its caption still shows the count (0).
    EXPECT_FALSE(mainmenu.Find("mi_viewErrorMessages")->Enabled);
    EXPECT_TRUE(mainmenu.Find("mi_viewLastkollektiv")->Enabled);
    EXPECT_TRUE(mainmenu.Find("mi_viewprintlastkollektiv")->Enabled);
    EXPECT_TRUE(mainmenu.Find("mi_cadLastkollektivAusgabe")->Enabled);
    EXPECT_TRUE(mainmenu.Find("mi_viewprintwaelzlager")->Enabled);
    // The window got the same state.
    EXPECT_TRUE(platform::FindMenuEntry(headless->MainWindow().MenuBar(), "mi_viewprintwaelzlager")->Enabled);
}

TEST_F(MenuTest, DeletingAChangeAsksFirstAndMarksTheProjectChanged)
{
    // Yes removes one of the two changes and marks the project; No keeps both and marks nothing.
    // The after value doubles as the expected flag, true only when it is 1.
    for (const auto& [answer, after] :
         {std::pair{platform::MessageAnswer::Yes, 1}, {platform::MessageAnswer::No, 2}}) {
        // Reset each round, so the second round does not start from the first one's result.
        documentation.ChangeCount = 2;
        telmvar.DataModified = false;
        headless->HeadlessMessages().QueueAnswer(answer);
        hh.Click("mi_docudeleteChange");
        EXPECT_EQ(AskedAt(Boxes()), "Delete previous modification ?");
        EXPECT_EQ(std::pair(documentation.ChangeCount, telmvar.DataModified), std::pair(after, after == 1));
    }
}

// Each field the drawing data save, typed alone, then OK marks the project; OK on the untouched dialog
// (no control) marks nothing, in the ISO 7200 (2) and the DIN 6771 (0) layout. A text in the second free
// text row adds a free text.
TEST_F(MenuTest, DrawingDataMarkTheProjectWhenTheirOkChangedAField)
{
    // The first two rows touch no control and only press OK, once in each layout; they must leave
    // the project unmarked.
    const struct {
        int Layout;
        const char *Control, *Text;
    } rows[] = {{2, nullptr, ""},
                {0, nullptr, ""},
                {2, "StringGrid1_1_1", "03.04.2021"}, // drawn
                {2, "StringGrid1_2_1", "Miller"},
                {2, "StringGrid1_1_2", "03.04.2021"}, // checked
                {2, "StringGrid1_2_2", "Miller"},
                {2, "StringGrid1_1_3", "03.04.2021"}, // standard
                {2, "StringGrid1_2_3", "Miller"},
                {0, "StringGrid1_1_4", "03.04.2021"}, // release
                {0, "StringGrid1_2_4", "Miller"},
                {0, "Edit_ersatzfuer", "A-2"},
                {0, "Edit_ersetztdurch", "B-2"},
                {2, "StringGrid3_1_1", "design"}, // responsible department, document type and status
                {2, "StringGrid3_1_2", "assembly"},
                {2, "StringGrid3_1_3", "released"},
                {2, "StringGrid2_1_1", "11"}, // the free text's x, y, h, angle and text
                {2, "StringGrid2_2_1", "21"},
                {2, "StringGrid2_3_1", "5"},
                {2, "StringGrid2_4_1", "90"},
                {0, "StringGrid2_5_1", "Other note"},
                {0, "StringGrid2_5_2", "Second note"},
                {2, "ComboBox_zeichtextmode", "A3"}};
    for (const auto& r : rows) {
        // A fresh record each row, so an earlier row's OK cannot carry over. Dates, the
        // replacement and one free text are preset, so each typed value differs from the stored
        // one.
        documentation = TDocumentation{};
        for (auto* date : {&documentation.DrawnDate, &documentation.CheckedDate, &documentation.StandardDate,
                           &documentation.ReleaseDate})
            *date = "01.02.2020";
        documentation.ReplacementFor = "A-1";
        documentation.SheetTextCount = 1;
        documentation.SheetTextLines[1] = {10, 20, 3.5L, 0, "Note"};
        wtelmvar.TitleBlockType = r.Layout;
        telmvar.DataModified = false;
        // The script runs inside the Click below while r is still alive. The comma expression
        // presses the OK button and then returns Ok as the dialog result.
        headless->HeadlessDialogs().QueueScript([&r](platform::DialogModel& m) {
            if (r.Control) m.Control(r.Control).Text = r.Text;
            return m.Press("Button_ok"), platform::DialogResult::Ok;
        });
        hh.Click("mi_docdrawinginfo");
        // A touched control must mark the project and an untouched dialog must not; the message
        // names the control and the layout.
        EXPECT_EQ(telmvar.DataModified, r.Control != nullptr)
            << (r.Control ? r.Control : "untouched") << r.Layout;
    }
}

struct GuidedRow {
    // The form that answers Cancel in the guided sequence.
    const char* CancelIn;
    // The expected telmvar.Aborted after the sequence ends.
    bool AbortedAfter;
    // The expected number of stage calculations.
    int Calcs;
};

class GuidedInputCancel : public MenuTest, public ::testing::WithParamInterface<GuidedRow>
{
};

TEST_P(GuidedInputCancel, EndsAsItsStepSays)
{
    AllForms(true);
    // Every other form answers OK, so the sequence runs up to this step.
    Form(GetParam().CancelIn, false);
    GearPair.CalcMethod = 1;
    hh.GuidedInput();
    EXPECT_EQ(telmvar.Aborted, GetParam().AbortedAfter);
    EXPECT_EQ(stagecalc.Runs, GetParam().Calcs);
    // Each cancel row stops before the strength form and leaves the project unmarked.
    EXPECT_EQ(Count("TForm_qyr7fs0"), 0);
    EXPECT_FALSE(telmvar.DataModified);
}

// Cancelling texts or drive aborts before any calculation. Cancelling materials comes after three
// calculated steps and still calculates once more; that fourth calculation clears Aborted, as in
// EditCommands.
const GuidedRow GuidedRows[] = {
    {"TForm_qyr7text", true, 0},
    {"TForm_qyr7antr", true, 0},
    // Drive, tool and dimensions calculated, then the cancel's own.
    {"TForm_qyr7wst", false, 4},
};

INSTANTIATE_TEST_SUITE_P(Steps, GuidedInputCancel, ::testing::ValuesIn(GuidedRows),
                         [](const ::testing::TestParamInfo<GuidedRow>& i) {
                             return std::string(i.param.CancelIn);
                         });

// Without a cancel every step runs: four calculations, the strength dialog once, and the project
// marked.
TEST_F(MenuTest, GuidedInputToTheEndCalculatesAndMarksModified)
{
    AllForms(true);
    GearPair.CalcMethod = 1;
    hh.GuidedInput();
    EXPECT_FALSE(telmvar.Aborted);
    EXPECT_EQ(Count("TForm_qyr7fs0"), 1);
    EXPECT_EQ(stagecalc.Runs, 4);
    EXPECT_TRUE(telmvar.DataModified);
}

struct StrengthRow {
    int Method, Width, Height;
    bool Compact, GuidedCompact;
};

class StrengthChoice : public MenuTest, public ::testing::WithParamInterface<StrengthRow>
{
};

TEST_P(StrengthChoice, CompactSequenceOrFullDialog)
{
    const auto& r = GetParam();
    // The choice is a static function of method, screen width, screen height and whether the
    // guided input asks; both variants are checked before the click.
    EXPECT_EQ(Thh::UseCompactStrengthInput(r.Method, r.Width, r.Height, false), r.Compact);
    EXPECT_EQ(Thh::UseCompactStrengthInput(r.Method, r.Width, r.Height, true), r.GuidedCompact);
    AllForms(true);
    // Records the compact path, so the click shows which path it took.
    hh.StrengthSequence = [this] { events.push_back("compact"); };
    winutil.QueryScreen = [r] {
        TScreenInfo s;
        s.ScreenWidth = r.Width;
        s.ScreenHeight = r.Height;
        return s;
    };
    // The click must follow the same choice as the non-guided call above, with the screen this row
    // sets.
    GearPair.CalcMethod = r.Method;
    hh.Click("mi_editfestigkeit");
    EXPECT_EQ(Count("compact"), r.Compact ? 1 : 0);
    EXPECT_EQ(Count("TForm_qyr7fs0"), r.Compact ? 0 : 1);
}

// Method 3 at 1280x1024 is compact in both variants. Methods 1 and 4 on the smaller screens are
// compact only outside the guided input. Method 1 at 1280x1024 opens the full dialog in both.
const StrengthRow StrengthRows[] = {
    {3, 1280, 1024, true, true},
    {1, 1024, 700, true, false},
    {4, 1000, 800, true, false},
    {1, 1280, 1024, false, false},
};

INSTANTIATE_TEST_SUITE_P(Screens, StrengthChoice, ::testing::ValuesIn(StrengthRows),
                         [](const ::testing::TestParamInfo<StrengthRow>& i) {
                             // Names such as "Method1_1024x700"; each row's method and screen pair
                             // is unique.
                             return "Method" + std::to_string(i.param.Method) + "_" +
                                    std::to_string(i.param.Width) + "x" + std::to_string(i.param.Height);
                         });

TEST_F(MenuTest, ACommandWithoutItsPartSaysSoAndEnds)
{
    // The item starts disabled, so Click would refuse it; enabling it by hand reaches the command.
    mainmenu.Find("mi_oleImportExcel")->Enabled = true;
    ASSERT_TRUE(hh.Click("mi_oleImportExcel"));
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(AskedAt(Boxes()), "Import Excel -> QYR7 is not available in this version");
    EXPECT_TRUE(telmvar.Aborted);
    // A form the program does not have: the input command stops as on Cancel.
    hh.Input("TForm_none", false, true);
    EXPECT_EQ(AskedAt(Boxes()), "The form TForm_none is not available in this version");
    EXPECT_FALSE(telmvar.DataModified);
}

TEST_F(MenuTest, HelpItemsOpenTheShippedPageAndAMailWithTheSubject)
{
    // The help page is taken from this directory, so its full path can be checked.
    telmvar.PltDir = "/opt/qyr7/data/";
    hh.Click("mi_helpwww");
    hh.Click("mi_helpemail");
    const auto& launches = headless->HeadlessLauncher().Launches();
    // Each item launches exactly one document: the page first, then a mail link whose subject has
    // its space encoded as %20.
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[0].Document, "/opt/qyr7/data/qyr7_e.htm");
    EXPECT_EQ(launches[1].Document, "mailto:?subject=QYR7%20V1.0");
}

// --- languages ----------------------------------------------------------------------------

TEST_F(MenuTest, GermanAndBackToEnglish)
{
    // A copy of the English menu, so every caption can be compared after the return to English.
    const TMainMenu english = mainmenu;
    hh.SetLanguage(1);
    EXPECT_EQ(wtelmvar.Language, 1);
    EXPECT_EQ(Caption("mi_file"), "&Datei");
    EXPECT_EQ(Caption("mi_editfestigkeit"), "&Festigkeit");
    EXPECT_EQ(Caption("mi_printfestigkeit"), "&Festigkeit");
    EXPECT_EQ(Caption("mi_DocumentSetup"), "Dokumente &einrichten");
    // Captions without a language text, such as STL, keep their fixed text.
    EXPECT_EQ(Caption("mi_stl"), "STL") << "fixed captions stay";
    // The drawing menus: the production drawing's own word, the English
    // caption where the language texts have none.
    EXPECT_EQ(Caption("mi_cadfertigungszeichnungPH"), "&Fertigungszeichnung Pe-H");
    EXPECT_EQ(Caption("mi_cadzahnzeichnung"), "Tooth drawing");
    EXPECT_EQ(Caption("mi_cadDiagramme"), "diagram");
    // Back to English: every caption equals the copy except the messages item, whose caption
    // carries a count.
    hh.SetLanguage(2);
    for (const auto* e : Entries(english.Bar.Menus))
        if (e->Name != "mi_viewErrorMessages") {
            EXPECT_EQ(Caption(e->Name), e->Caption) << e->Name;
        }
    EXPECT_EQ(Caption("mi_viewErrorMessages"), "&Error messages (0)");
}

TEST_F(MenuTest, EveryLanguageShowsEveryTextItsBlocksSet)
{
    using namespace menutextblocks; // a code without a program block keeps the English one
    // Each language code with its general and program text arrays. Codes 3, 4, 5 and 9 use
    // Program2, the English program block, so their program captions are expected to stay English.
    const std::tuple<int, const char* const*, const char* const*> blocks[] = {
        {1, General1, Program1}, {3, General3, Program2}, {4, General4, Program2},
        {5, General5, Program2}, {6, General6, Program6}, {7, General7, Program7},
        {8, General8, Program8}, {9, General9, Program2}, {12, General12, Program12}};
    for (const auto& [code, general, program] : blocks) {
        // Resetting to English first matters because program texts of an earlier language stay in
        // place; without it, one code's captions would leak into the next.
        hh.SetLanguage(2);
        const TMainMenu english = mainmenu;
        hh.SetLanguage(code);
        // k indexes the general array and p the program array. With GeneralKeyCount 3, p runs -3,
        // -2, -1 while general[0..2] are read, then program[0] onward from p 0; k keeps counting
        // there but is no longer read.
        for (int k = 0, p = -GeneralKeyCount; p < ProgramKeyCount; ++k, ++p) {
            const char* text = p < 0 ? general[k] : program[p];
            for (const auto* e : Entries(english.Bar.Menus))
                if (text && e->Caption == (p < 0 ? General2[k] : Program2[p])) {
                    EXPECT_EQ(Caption(e->Name), text) << code << " " << e->Name;
                }
        }
    }
}

TEST_F(MenuTest, FrenchTakesItsGeneralTextsAndKeepsTheProgramTextsBefore)
{
    // French alone has no program block, so Strength stays English. After German and then French,
    // it keeps the German program text that German left.
    hh.SetLanguage(3);
    EXPECT_EQ(Caption("mi_file"), "&Fichier");
    EXPECT_EQ(Caption("mi_fileexit"), "&Quitter");
    EXPECT_EQ(Caption("mi_editfestigkeit"), "S&trength");
    hh.SetLanguage(1);
    hh.SetLanguage(3);
    EXPECT_EQ(Caption("mi_file"), "&Fichier");
    EXPECT_EQ(Caption("mi_editfestigkeit"), "&Festigkeit");
}

TEST_F(MenuTest, LanguageBlocksSetTheirKeysAndLeaveTheOthers)
{
    // For each code, the File, Exit and Language texts; where an entry is the English word, that
    // block leaves the key unset.
    const std::map<int, std::array<const char*, 3>> table = {
        {1, {"&Datei", "&Beenden", "&Sprache"}},  {3, {"&Fichier", "&Quitter", "&Language"}},
        {4, {"&File", "&Esci", "&Lingua"}},       {5, {"&Arkiv", "&Avsluta", "&Spr\xE5k"}},
        {6, {"&Arquivo", "S&aida", "&Language"}}, {7, {"&Fisier", "Ie&sire", "&Limba"}},
        {9, {"&Archivo", "&Salir", "&Language"}},
    };
    for (const auto& [code, texts] : table) {
        // Resetting before each code means a key a block leaves alone shows the reset value, not
        // the previous code's text.
        ResetMenuTexts();
        SetMenuLanguage(code);
        EXPECT_EQ(menutexts.MenuTextFile, texts[0]) << code;
        EXPECT_EQ(menutexts.MenuTextExit, texts[1]) << code;
        EXPECT_EQ(menutexts.MenuTextLanguage, texts[2]) << code;
    }
    // Swedish and Romanian leave Copy and Paste as they were.
    ResetMenuTexts();
    // German first, so the Swedish and then the Romanian block can be seen leaving Copy and Paste
    // as German set them.
    SetMenuLanguage(1);
    SetMenuLanguage(5);
    EXPECT_EQ(menutexts.MenuTextCopy, "&Kopieren");
    SetMenuLanguage(7);
    EXPECT_EQ(menutexts.MenuTextPaste, "&Einf\xFCgen");
    // Korean keeps the accelerator in parentheses, in code page 949.
    hh.SetLanguage(8);
    EXPECT_EQ(Caption("mi_file"), "\xC6\xC4\xC0\xCF(&F)");
    EXPECT_EQ(mainmenu.Find("mi_file")->CodePage, 949);
    hh.SetLanguage(12);
    // The code page is checked on a program item as well as on a general one.
    EXPECT_EQ(mainmenu.Find("mi_editfestigkeit")->CodePage, 936);
    // Codes without a block change nothing.
    const std::string before = menutexts.MenuTextFile;
    SetMenuLanguage(10);
    SetMenuTexts(3);
    EXPECT_EQ(menutexts.MenuTextFile, before);
}

TEST_F(MenuTest, LanguageZeroStaysEnglishAtStart)
{
    // Language 0 at menu creation is neither changed nor treated as a block; the captions stay
    // English.
    wtelmvar.Language = 0;
    hh.FormCreateMenus();
    EXPECT_EQ(wtelmvar.Language, 0);
    EXPECT_EQ(Caption("mi_file"), "&File");
    // French set before creation gives French general texts, while the program text Strength stays
    // English.
    wtelmvar.Language = 3;
    hh.FormCreateMenus();
    EXPECT_EQ(Caption("mi_file"), "&Fichier");
    EXPECT_EQ(Caption("mi_editfestigkeit"), "S&trength");
}

TEST_F(MenuTest, BuiltInPartsAreWiredToTheirItems)
{
    // Registers the real forms, so a form opens a dialog instead of a "not available" box.
    InstallShellServices();
    // RunForm must return false and the last dialog shown must carry this form's name.
    for (const char* form : {"TForm_qyr7text", "TForm_qyr7antr", "TForm_qyr7vor", "TForm_qyr7geo",
                             "TForm_qyr7wst", "TForm_qyr7mes", "TForm_printconf"})
        EXPECT_TRUE(!hh.RunForm(form) && headless->HeadlessDialogs().ShownDialogs().back().FormName == form)
            << form;
    // Cleared, so the dialog count below starts at zero.
    headless->HeadlessDialogs().Reset();
    // The texts form itself comes up; Cancel ends the command.
    headless->HeadlessDialogs().QueueResult(platform::DialogResult::Cancel);
    hh.Click("mi_EditText");
    ASSERT_EQ(headless->HeadlessDialogs().ShownDialogs().size(), 1u);
    EXPECT_EQ(headless->HeadlessDialogs().ShownDialogs()[0].FormName, "TForm_qyr7text");
    EXPECT_TRUE(telmvar.Aborted);
    // None of the boxes raised here may report a missing part.
    for (const std::string& text : Boxes())
        EXPECT_EQ(text.find("not available"), std::string::npos) << text;
}

TEST_F(MenuTest, HelpMenuShowsSystemInfoAndAboutBox)
{
    InstallShellServices();
    const struct {
        const char* Item;
        const char* Form;
    } cases[] = {{"mi_helpSysInfo", "TSysinfo"}, {"mi_HelpAbout", "TAboutBox"}};
    for (const auto& c : cases) {
        // Each item must add exactly one dialog, the one named in its case.
        const size_t before = headless->HeadlessDialogs().ShownDialogs().size();
        headless->HeadlessDialogs().QueueResult(platform::DialogResult::Ok);
        hh.Click(c.Item);
        ASSERT_EQ(headless->HeadlessDialogs().ShownDialogs().size(), before + 1) << c.Item;
        EXPECT_EQ(headless->HeadlessDialogs().ShownDialogs().back().FormName, c.Form);
    }
    for (const std::string& text : Boxes())
        EXPECT_EQ(text.find("not available"), std::string::npos) << text;
}

namespace
{

// Every command of the menu reaches its part: clicked in turn on the
// calculated default stage with every question answered Cancel, none says
// "... is not available in this version". (Exit and the recent files are
// left out: they end the program or need files.)
TEST_F(MenuTest, EveryItemReachesItsPart)
{
    // Real forms are installed and the database directory is taken from the build's data path, so
    // each command can reach its part.
    InstallShellServices();
    telmvar.DbfDir = std::string(QYR7_DATA_DIR) + "/";
    // Commands open on a calculated stage, as they do in the running program.
    CalcPlanetaryStage();
    const std::set<std::string> skipped = {"mi_fileexit", "mi_file1", "mi_file2", "mi_file3", "mi_file4"};
    for (const std::string& name : MenuCommandNames(mainmenu)) {
        if (skipped.count(name)) continue;
        const size_t before = Boxes().size();
        // Cleared before each click, so a cancel left by the previous command cannot stop this one
        // early.
        telmvar.Aborted = false;
        hh.Click(name);
        // Only the boxes this click added are checked, so each failure names its own item.
        for (size_t k = before; k < Boxes().size(); ++k)
            EXPECT_EQ(Boxes()[k].find("not available"), std::string::npos) << name << ": " << Boxes()[k];
    }
}

} // namespace
