#include "forms/EntryTargets.h"

#include "formkit/InputForm.h"
#include "sheets/ActivitiesSheet.h"
#include "sheets/BranchesSheet.h"
#include "sheets/DocumentsSheet.h"
#include "sheets/EntitiesSheet.h"
#include "sheets/LocationDialog.h"
#include "sheets/PersonsSheet.h"

namespace tolva {

void RegisterEntryTargets() {
    SetEntryTarget(EntryTarget::PrilDoc, [](EntryCall& c) {
        short maxPr = static_cast<short>(c.MaxPr);
        DocumentsSheet::Start(c.Txt, maxPr, c.Butt);
    });
    SetEntryTarget(EntryTarget::Pril4,
                   [](EntryCall& c) { PersonsSheet::Start(c.VidForm, c.Txt, c.Butt, c.MaxPr); });
    SetEntryTarget(EntryTarget::Pril1, [](EntryCall& c) {
        short hideHist = c.HideHist ? 1 : 0;
        EntitiesSheet::Start(hideHist, c.Txt, c.Butt, c.MaxPr, c.VidForm);
    });
    SetEntryTarget(EntryTarget::PrilOKVED, [](EntryCall& c) {
        short maxPr = static_cast<short>(c.MaxPr);
        ActivitiesSheet::Start(c.Txt, maxPr, c.Butt);
    });
    SetEntryTarget(EntryTarget::PrilFil,
                   [](EntryCall& c) { BranchesSheet::Start(c.VidForm, c.Txt, c.Butt, c.MaxPr); });
    SetEntryTarget(EntryTarget::Mesto, [](EntryCall& c) {
        short vidForm = static_cast<short>(c.VidForm);
        LocationDialog::Start(vidForm, c.Butt, c.GSobWrite);
    });
}

}  // namespace tolva
