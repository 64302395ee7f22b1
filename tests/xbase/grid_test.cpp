// The browser's grid without a widget: pages of rows straight off the file,
// the colours of deleted and selected rows, logical boxes and their toggle,
// the depressed title, corner clicks, Ctrl+Del, date masks, the saved
// column layout and cells edited in place.
#include "browser_fixture.h"
#include "common/askedboxes.h"
#include "common/validators.h"

#include "xbase/core/dbdates.h"
#include "xbase/dbf/dbffile.h"

namespace
{

// Fixture that pairs the browser test base with a grid; tests that need data call MakeParts first,
// which opens the table in the browser and binds the grid to it.
class Grid : public BrowserTest
{
  protected:
    // PARTS: NAME C(8), OK L, QTY N(4); three records, the second deleted.
    void MakeParts()
    {
        // Each record buffer is one byte of deletion flag (' ' live, '*' deleted, as in dBASE
        // files) followed by the fields at their widths: " bolt    T  12" is 1 + 8 + 1 + 4 = 14
        // bytes.
        TDbfTable t;
        ASSERT_TRUE(CreateDBF(t, Path("parts.dbf"),
                              {{"NAME", 'C', 8, 0, 0}, {"OK", 'L', 1, 0, 0}, {"QTY", 'N', 4, 0, 0}}));
        // OpenDbf takes only the table, so the path has to be on it before opening.
        t.Name = Path("parts.dbf");
        ASSERT_TRUE(OpenDbf(t));
        for (const char* rec : {" bolt    T  12", "*nut     F   3", " washer  T 100"}) {
            t.RecordBuffer = rec;
            ASSERT_TRUE(AppendDbfRecord(t));
        }
        // The table is closed before the browser opens the same file in its own work area.
        ASSERT_TRUE(CloseDbf(t));
        dbf4.OpenTable(Path("parts.dbf"));
        ASSERT_TRUE(dbf4.tzdbf.Active());
        // DataSet is bound first because DefaultColumns builds the columns from it.
        grid.DataSet = &dbf4.tzdbf;
        grid.DefaultColumns();
    }
    TTzGrid grid;
};

TEST_F(Grid, PageReadsRowsWithoutMovingTheRecord)
{
    MakeParts();
    // Parking on record 3 lets the test check that Page leaves the current record where it was.
    dbf4.GoRecord(3);
    // Page(2, 40) asks for 40 rows from record 2 but gets only records 2 and 3. Cells keep the
    // field widths, so NAME is space padded and QTY is right aligned.
    const auto rows = grid.Page(2, 40);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].RecNo, 2);
    EXPECT_TRUE(rows[0].Deleted);
    EXPECT_FALSE(rows[1].Deleted);
    EXPECT_EQ(rows[1].Cells, (std::vector<std::string>{"washer  ", "T", " 100"}));
    EXPECT_EQ(dbf4.RecNo(), 3);
    // Starting past the last record yields an empty page, not an error.
    EXPECT_TRUE(grid.Page(4, 40).empty());
}

TEST_F(Grid, DeletedRowIsRedUnlessTheEventChangesItAndSelectionWins)
{
    MakeParts();
    // The order of precedence is selection, then deletion, then the plain white brush. The deleted
    // flag here gives a red brush and the configured deleted font colour.
    auto p = grid.CellColors(1, 0, true, false);
    EXPECT_EQ(p.Brush, clRed);
    EXPECT_EQ(p.Font, grid.Colors.DeletedRecordFontColor);
    p = grid.CellColors(0, 0, false, false);
    EXPECT_EQ(p.Brush, clWhite);
    p = grid.CellColors(1, 0, true, true);
    EXPECT_EQ(p.Brush, grid.Colors.SelectedCellColor) << "selection wins over deletion";
    int seenRow = -1, seenRec = 0;
    // The event gets a mutable colour set and the row; its change is applied to the colours of
    // this call.
    grid.OnChangeColorsEvent = [&](TTzColorSet& c, int row) {
        seenRow = row;
        seenRec = dbf4.RecNo();
        c.DeletedRecordColor = 0x00FF00;
    };
    dbf4.GoRecord(3);
    // The extra argument names record 2. The grid makes it current only while the event runs, then
    // record 3 is current again, as seenRec and RecNo show.
    p = grid.CellColors(1, 0, true, false, 2);
    EXPECT_EQ(p.Brush, 0x00FF00u);
    EXPECT_EQ(seenRow, 1);
    EXPECT_EQ(std::make_pair(seenRec, dbf4.RecNo()), std::make_pair(2, 3))
        << "row 2's record active in the event only";
    grid.Enabled = false;
    // A disabled grid greys the font even of a plain row.
    EXPECT_EQ(grid.CellColors(0, 0, false, false).Font, clGrayText);
}

TEST_F(Grid, RightClickOnTitle3DepressesItLeftClickDoesNot)
{
    MakeParts();
    std::vector<int> calls;
    // The depress event receives the column index; TitleMouseUp returns true only when it consumed
    // the click itself.
    grid.OnDepressTitle = [&](int c) { calls.push_back(c); };
    EXPECT_FALSE(grid.TitleMouseUp(TTzMouseButton::Left, 2, {}));
    EXPECT_TRUE(calls.empty());
    // An empty TTzShift ({}) means no modifier is held, so Ctrl alone is set here.
    TTzShift ctrl;
    ctrl.Ctrl = true;
    EXPECT_FALSE(grid.TitleMouseUp(TTzMouseButton::Right, 2, ctrl))
        << "a modifier leaves it to the framework";
    EXPECT_TRUE(grid.TitleMouseUp(TTzMouseButton::Right, 2, {}));
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_EQ(grid.DepressedColumn(), 2);
    // Moving column 2 to the front must carry the depressed state to index 0.
    grid.MoveColumn(2, 0);
    EXPECT_EQ(grid.DepressedColumn(), 0) << "the depressed title moves with its column";
    // Disabling clears the depressed column to -1 and makes further right clicks fall through.
    grid.SetDepressDisabled(true);
    EXPECT_EQ(grid.DepressedColumn(), -1);
    EXPECT_FALSE(grid.TitleMouseUp(TTzMouseButton::Right, 1, {}));
}

TEST_F(Grid, CornerClicksFireTheirEvents)
{
    MakeParts();
    int left = 0, right = 0;
    grid.OnCornerLeftClick = [&] { ++left; };
    grid.OnCornerRightClick = [&] { ++right; };
    // Column -1 is the corner cell; each click fires its event once, so the two right clicks count
    // 2.
    grid.TitleMouseUp(TTzMouseButton::Left, -1, {});
    grid.TitleMouseUp(TTzMouseButton::Right, -1, {});
    grid.TitleMouseUp(TTzMouseButton::Right, -1, {});
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 2);
}

TEST_F(Grid, LogicalBoxesFollowTheKind)
{
    // BoxShapes needs no table, only the BooleanBox kind. For the 40 by 16 cell, a 16-wide square
    // is centred at (40 - 16) / 2 = 12 to 28, and the fill is inset by 1 to 13.
    grid.BooleanBox = TTzBooleanBox::bbFillBoxRed;
    auto on = grid.BoxShapes(0, 0, 40, 16, true, clBlack);
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0].Shape, TTzBoxShape::FrameRect);
    EXPECT_EQ(on[0].Left, 12) << "a square of the cell height, centred";
    EXPECT_EQ(on[0].Right, 28);
    EXPECT_EQ(on[1].Shape, TTzBoxShape::FillRect);
    EXPECT_EQ(on[1].Color, clRed);
    EXPECT_EQ(on[1].Left, 13);
    auto off = grid.BoxShapes(0, 0, 40, 16, false, clBlack);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].Shape, TTzBoxShape::FrameRect);
    grid.BooleanBox = TTzBooleanBox::bbDot;
    // An unchecked dot draws nothing at all.
    EXPECT_TRUE(grid.BoxShapes(0, 0, 40, 16, false, clBlack).empty()) << "a dot has no frame";
    grid.BooleanBox = TTzBooleanBox::bbRButtonRed;
    // The radio kind draws a circle frame plus a disc inset by 2, so the disc starts at 14.
    on = grid.BoxShapes(0, 0, 40, 16, true, clBlack);
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0].Shape, TTzBoxShape::FrameCircle);
    EXPECT_EQ(on[1].Shape, TTzBoxShape::Disc);
    EXPECT_EQ(on[1].Left, 14);
    grid.BooleanBox = TTzBooleanBox::bbText;
    // The text kind returns no shapes even when checked.
    EXPECT_TRUE(grid.BoxShapes(0, 0, 40, 16, true, clBlack).empty());
}

TEST_F(Grid, TrueAndFalseTextsComeFromTheDisplayValues)
{
    EXPECT_EQ(grid.TrueText(), "yes");
    EXPECT_EQ(grid.FalseText(), "no");
    // DisplayValues splits at ';' into the true and the false text, and LogicalValue matches "ja"
    // against "Ja" regardless of case.
    grid.DisplayValues = "Ja;Nein";
    EXPECT_EQ(grid.TrueText(), "Ja");
    EXPECT_EQ(grid.FalseText(), "Nein");
    EXPECT_TRUE(grid.LogicalValue("ja"));
    // Without a ';' the whole string is the true text and the false text is empty.
    grid.DisplayValues = "On";
    EXPECT_EQ(grid.TrueText(), "On");
    EXPECT_EQ(grid.FalseText(), "");
}

TEST_F(Grid, SpaceAndLeftPressToggleALogicalFieldOnlyWhenEditing)
{
    MakeParts();
    dbf4.GoRecord(1);
    // Column 1 is the OK field, field number 2 for AsBoolean. Record 1 holds T.
    ASSERT_TRUE(dbf4.tzdbf.AsBoolean(2));
    EXPECT_TRUE(grid.KeyPress(' ', 1));
    EXPECT_FALSE(dbf4.tzdbf.AsBoolean(2));
    // A left press on the logical column toggles it back to true.
    grid.MouseDown(TTzMouseButton::Left, 0, 1);
    EXPECT_TRUE(dbf4.tzdbf.AsBoolean(2));
    EXPECT_TRUE(grid.KeyPress('x', 1)) << "printable characters are swallowed";
    EXPECT_TRUE(dbf4.tzdbf.AsBoolean(2));
    EXPECT_FALSE(grid.KeyPress(' ', 0)) << "a text column is the framework's";
    grid.Editing = false;
    // With Editing off, the Space key changes nothing, so the value stays true.
    grid.KeyPress(' ', 1);
    EXPECT_TRUE(dbf4.tzdbf.AsBoolean(2));
}

TEST_F(Grid, CtrlDelRestoresADeletedRecordAfterConfirmation)
{
    MakeParts();
    dbf4.GoRecord(1);
    // Page(1, 1) reads record 1's deletion flag straight from the file.
    EXPECT_TRUE(grid.CtrlDelete() && grid.Page(1, 1)[0].Deleted) << "a live record is deleted (marked)";
    dbf4.GoRecord(2);
    grid.ConfirmDelete = true;
    // The queued answer is what the headless message box returns to the next question. Cancel
    // leaves record 2 deleted, yet CtrlDelete still reports the key as handled.
    headless.HeadlessMessages().QueueAnswer(platform::MessageAnswer::Cancel);
    EXPECT_TRUE(grid.CtrlDelete());
    EXPECT_TRUE(grid.Page(2, 1)[0].Deleted);
    headless.HeadlessMessages().QueueAnswer(platform::MessageAnswer::Ok);
    // Ok restores the record; the question must be "Restore Record ?" with Ok and Cancel buttons.
    EXPECT_TRUE(grid.CtrlDelete());
    EXPECT_FALSE(grid.Page(2, 1)[0].Deleted);
    EXPECT_EQ(AskedAt(headless.HeadlessMessages().AskedQuestions()).Request.Text, "Restore Record ?");
    EXPECT_EQ(AskedAt(headless.HeadlessMessages().AskedQuestions()).Request.Buttons,
              platform::MessageButtons::OkCancel);
}

// One date mask case: the test name, the format code for SetDateFormat, the century flag and the
// expected mask.
struct MaskCase {
    const char* name;
    uint8_t format;
    bool century;
    const char* mask;
};

class DateMask : public BrowserTest, public ::testing::WithParamInterface<MaskCase>
{
};

TEST_P(DateMask, FollowsTheEngineDateSetting)
{
    // DateEditMask is static and depends only on these engine settings. Only the century widens
    // the year group to four digits, which leads when the format is year first.
    dbdates.DateCentury = GetParam().century;
    SetDateFormat(GetParam().format);
    EXPECT_EQ(TTzGrid::DateEditMask(), GetParam().mask);
}

// The lambda names each instantiation after its case's name field.
INSTANTIATE_TEST_SUITE_P(Grid, DateMask,
                         ::testing::Values(MaskCase{"AmericanShort", 0, false, "99/99/99;1; "},
                                           MaskCase{"AmericanCentury", 0, true, "99/99/9999;1; "},
                                           MaskCase{"YearFirstShort", 1, false, "99/99/99;1; "},
                                           MaskCase{"YearFirstCentury", 1, true, "9999/99/99;1; "},
                                           MaskCase{"GermanCentury", 5, true, "99/99/9999;1; "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Grid, SavedColumnsBuildColumnsWithinTheFieldCount)
{
    MakeParts();
    grid.Columns.clear();
    grid.Columns.emplace_back(); // the empty default column goes
    // Lines are trimmed "key=value" pairs, and cvColumn selects the column later lines apply to.
    // The cvColumn=99999999 line is the only one counted as bad, the cvWidthStr=5 after it is
    // dropped without counting, and "0" alone selects column 0, which receives the title colour.
    const int bad = grid.ReadSavedColumns(
        {" cvColumn = 1 ", "cvColorStr=clRed", "cvWidthStr=80", "cvFontStr=Arial,clBlue,1290",
         "cvAlignmentStr=TACENTER", "cvReadOnlyStr=true", "cvTitleCaptionStr=Qty", "cvFieldNameStr=QTY",
         "cvColumn=99999999", "cvWidthStr=5", "0", "cvTitleColorStr=$0000FF00"});
    EXPECT_EQ(bad, 1) << "the huge index is refused";
    ASSERT_EQ(grid.Columns.size(), 2u);
    const TTzColumn& c = grid.Columns[1];
    EXPECT_EQ(c.Color, clRed);
    EXPECT_EQ(c.Width, 80) << "entries after a refused index are not applied to another column";
    EXPECT_EQ(c.Font.Name, "Arial");
    EXPECT_EQ(c.Font.Size, 10);                   // 1290 & 255
    EXPECT_TRUE(c.Font.Bold && c.Font.Underline); // 256 + 1024, no 512
    EXPECT_FALSE(c.Font.Italic);
    EXPECT_EQ(c.Alignment, TTzAlignment::taCenter);
    EXPECT_TRUE(c.ReadOnly);
    EXPECT_EQ(c.Title.Caption, "Qty");
    EXPECT_EQ(c.FieldName, "QTY");
    EXPECT_EQ(grid.Columns[0].Title.Color, 0x00FF00u) << "a bare index makes column 0 current";
    // Three fields allow indexes 0 to 2, so 3 is refused.
    EXPECT_EQ(grid.ReadSavedColumns({"cvColumn=3"}), 1) << "three fields: indexes 0..2";
    EXPECT_TRUE(grid.SavedColumns().empty());
}

TEST_F(Grid, EntriesBeforeAnyColumnAreIgnored)
{
    TTzGrid g;
    // With no cvColumn line there is no current column, so attribute lines are dropped, neither
    // counted bad nor creating columns.
    EXPECT_EQ(g.ReadSavedColumns({"cvColorStr=clRed", "cvWidthStr=7"}), 0);
    EXPECT_TRUE(g.Columns.empty());
}

// Record 1 of a copied catalogue (printout: NAME C 25, XSCALE N 8.3, ... LANDSCAPE L) or a dated table.
TEST_F(Grid, GridEditStoresThroughTheLockOrRefusesUnchanged)
{
    // dbfread is needed because every stored value is also read back by it.
    if (!PythonHas("dbfread")) QYR7_VALIDATOR_MISSING("python3-dbfread");
    // With the century on and format 0, "12/24/2026" reads month first and is stored as the dBASE
    // date "20261224".
    dbdates.DateCentury = true;
    SetDateFormat(0);
    TDbfTable dated;
    dated.Name = Path("dated.dbf");
    // One byte of deletion flag, NAME padded to 8, then DONE as YYYYMMDD.
    dated.RecordBuffer = " gauge   20240131";
    ASSERT_TRUE(CreateDBF(dated, dated.Name, {{"NAME", 'C', 8, 0, 0}, {"DONE", 'D', 8, 0, 0}}) &&
                OpenDbf(dated) && AppendDbfRecord(dated) && CloseDbf(dated));
    // In each case, column is the grid column and Peek uses field column + 1. An empty message
    // means the store must succeed. Read-only and locked cases must fail and leave the copy's
    // original value: "portrait 1:1" and F.
    const struct {
        const char* field;
        int column;
        const char *typed, *stored, *read, *message; // typed nullptr: the Space key
        bool readOnly, locked;
    } cases[] = {
        {"NAME", 0, "draft A3", "draft A3                 ", "'draft A3'", "", false, false},
        {"XSCALE", 1, "2.5", "   2.500", "2.5", "", false, false},
        {"XSCALE", 1, "19.5", "  19.500", "19.5", "", false, false},
        {"LANDSCAPE", 5, nullptr, "T", "True", "", false, false},
        {"DONE", 1, "12/24/2026", "20261224", "datetime.date(2026, 12, 24)", "", false, false},
        {"NAME", 0, "draft A3", "portrait 1:1             ", "'portrait 1:1'",
         "The table %s is opened read-only: changes cannot be stored.", true, false},
        {"LANDSCAPE", 5, nullptr, "F", "False", "Lock failed [Post]", false, true},
    };
    for (const auto& c : cases) {
        // Each case works on its own fresh copy, named by its index, so no case sees another's
        // changes.
        const std::string path = Path(std::to_string(&c - cases) + ".dbf");
        std::filesystem::copy_file(
            c.field[0] == 'D' ? dated.Name : std::string(QYR7_DATA_DIR) + "/printout.dbf", path);
        dbf4.OpenTable(path, c.readOnly);
        Select(20); // another user holds the record in another work area; the grid selects its own
        // For locked cases, the same file is opened again under the alias OTHER in area 20 and its
        // record is locked there. When a case is not locked, the || skips the open.
        ASSERT_TRUE(!c.locked || (UseFile(path + " ALIAS OTHER") && RLock()));
        // Counting questions first means only a box raised by this store is compared.
        const std::size_t asked = headless.HeadlessMessages().AskedQuestions().size();
        grid.DataSet = &dbf4.tzdbf;
        grid.DefaultColumns();
        // Row 1 is record 1. XSCALE N 8.3 stores "2.5" right aligned with three decimals as "
        // 2.500".
        const bool stored = c.typed ? grid.StoreCell(1, c.column, c.typed) : grid.ToggleLogical(c.column);
        EXPECT_EQ(stored, !c.message[0]) << c.field;
        const auto& asks = headless.HeadlessMessages().AskedQuestions();
        std::string message = c.message; // %s: the table's path
        if (const auto at = message.find("%s"); at != std::string::npos) message.replace(at, 2, path);
        EXPECT_EQ(asks.size() > asked ? asks.back().Request.Text : "", message) << c.field;
        // Closing area 20 releases the lock before the table is reopened, and the reopen uses
        // OpenTable's default mode, so the test reads what reached the file.
        Select(20);
        CloseArea();
        dbf4.OpenTable(path);
        std::string peeked;
        dbf4.tzdbf.Peek(c.column + 1, 1, peeked);
        EXPECT_EQ(peeked, c.stored) << c.field;
        dbf4.CloseTable();
        // dbfread reads the first record's field, so each file must also be valid for an
        // independent reader.
        EXPECT_EQ(Run("/usr/bin/python3 -c \"import dbfread; print(repr(next(iter(dbfread.DBF('" + path +
                      "')))['" + c.field + "']))\""),
                  std::string(c.read) + "\n")
            << c.field;
    }
}

// A number typed into record 1 of a copy of the shipped needle bushes (D and C N 6.1) is rounded to the
// column's decimals as its digits read, half away from zero, with either decimal mark; one the column cannot
// hold is refused, the box naming what it holds (by hand: four digits before the point, three after a minus).
TEST_F(Grid, TypedNumbersAreRoundedAsTheyReadOrRefusedWithTheColumnsRange)
{
    // Worked range for N 6.1: four digits, the point and one decimal fill 6 places for 9999.9, and
    // a minus leaves three digits for -999.9.
    const std::string range = "\" !\nC holds numbers from -999.9 to 9999.9.";
    const struct {
        int column;
        const char* typed;
        const char* stored;
        std::string message;
    } cases[] = {
        {2, "1,25", "   1.3", ""},    // a tie goes up, not to the even 1.2
        {2, "0.35", "   0.4", ""},    // 0.35 is 0.34999... as a double
        {2, "-999.94", "-999.9", ""}, // the lowest the column holds
        {3, "15000", "  10.0", "Invalid Input \"15000" + range},
        {3, "9999.95", "  10.0", "Invalid Input \"9999.95" + range},
        {3, "-999,95", "  10.0", "Invalid Input \"-999,95" + range},
    };
    for (const auto& c : cases) {
        // Each case opens the shipped table afresh, so refused cases still see the original value.
        OpenShipped("nadelhul");
        grid.DataSet = &dbf4.tzdbf;
        grid.DefaultColumns();
        const std::size_t asked = headless.HeadlessMessages().AskedQuestions().size();
        // A store succeeds exactly when no message is expected, and a refusal raises one box whose
        // text is compared below.
        EXPECT_EQ(grid.StoreCell(1, c.column, c.typed), c.message.empty()) << c.typed;
        const auto& asks = headless.HeadlessMessages().AskedQuestions();
        EXPECT_EQ(asks.size() > asked ? asks.back().Request.Text : "", c.message) << c.typed;
        std::string peeked;
        dbf4.tzdbf.Peek(c.column + 1, 1, peeked);
        EXPECT_EQ(peeked, c.stored) << c.typed;
        dbf4.CloseTable();
    }
}

} // namespace
