#include "xbase/ui/tablenavigator.h"

#include "platform/platform.h"
#include "xbase/cmd/dbcmd.h"

void TTzNavigator::ShowMoveButtonsOnly()
{
    VisibleButtons.fill(false);
    for (TNavigateBtn b :
         {TNavigateBtn::nbFirst, TNavigateBtn::nbPrior, TNavigateBtn::nbNext, TNavigateBtn::nbLast})
        VisibleButtons[static_cast<std::size_t>(b)] = true;
}

const char* TTzNavigator::Caption(TNavigateBtn b)
{
    static const char* const c[] = {"|<", "<", ">", ">|", "+", "-", "^", "OK", "X", "R"};
    return c[static_cast<std::size_t>(b)];
}

const char* TTzNavigator::Hint(TNavigateBtn b)
{
    static const char* const h[] = {"First record",  "Prior record",  "Next record", "Last record",
                                    "Insert record", "Delete record", "Edit record", "Post edit",
                                    "Cancel edit",   "Refresh data"};
    return h[static_cast<std::size_t>(b)];
}

bool TTzNavigator::Confirm(const std::string& question)
{
    return platform::CurrentPlatform().Messages().Show(
               {"", question, platform::MessageIcon::Question, platform::MessageButtons::YesNo}) ==
           platform::MessageAnswer::Yes;
}

void TTzNavigator::DeleteOrRestore()
{
    TTzCDataSet& ds = *DataSet;
    if (ds.ReadOnly || !ds.Active()) return;
    if (ds.State() == TDataSetState::Insert) {
        // The record goes with what was typed into it.
        if (Grid) Grid->EndCellEdit(false);
        ds.Cancel();
        return;
    }
    if (ds.IsEmpty()) return;
    if (!ds.CheckCommand("Deleted")) return;
    if (::Deleted()) {
        if (ConfirmRestore && !Confirm("Restore Record ?")) return;
        // Restore brings the cursor up to date, restores under a record lock
        // and runs the before and after restore events.
        ds.Restore();
    } else {
        if (ConfirmDelete && !Confirm("Delete Record ?")) return;
        ds.Delete();
    }
}

void TTzNavigator::Click(TNavigateBtn button)
{
    // A text typed into a cell and not yet stored is stored first, as
    // Return stores it: the buttons that move, insert, edit, post or
    // refresh would otherwise drop it without a word ("+" read the rows
    // again under the open editor). A text Return would refuse leaves the
    // button undone, its box having said why. Delete and Cancel are the
    // exceptions: Delete drops a record being inserted with its open cell,
    // and Cancel drops the typing (both below).
    if (Grid && button != TNavigateBtn::nbDelete && button != TNavigateBtn::nbCancel &&
        !Grid->EndCellEdit(true))
        return;
    if (DataSet && DataSet->Active()) {
        TTzCDataSet& ds = *DataSet;
        switch (button) {
        case TNavigateBtn::nbFirst:
            ds.First();
            break;
        case TNavigateBtn::nbPrior:
            ds.Prior();
            break;
        case TNavigateBtn::nbNext:
            ds.Next();
            break;
        case TNavigateBtn::nbLast:
            ds.Last();
            break;
        case TNavigateBtn::nbInsert:
            if (!ds.ReadOnly) ds.DsInsert();
            break;
        case TNavigateBtn::nbDelete:
            DeleteOrRestore();
            break;
        case TNavigateBtn::nbEdit:
            ds.Edit();
            break;
        case TNavigateBtn::nbPost:
            if (ds.State() == TDataSetState::Edit || ds.State() == TDataSetState::Insert) ds.Post();
            break;
        case TNavigateBtn::nbCancel:
            // The grid writes a cell as its editor closes: the dataset holds
            // no edit while one is open, and the typed text, the edit being
            // cancelled, would be stored by the next row change.
            if (Grid) Grid->EndCellEdit(false);
            ds.Cancel();
            break;
        case TNavigateBtn::nbRefresh:
            ds.Go(ds.RecNo());
            break;
        }
    }
    if (OnClick) OnClick(button);
}
