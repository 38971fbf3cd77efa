/*
 * Connects the form engine's entry and look-up targets to the sheets, dialogs and searches that do
 * the work. A lambda takes one call record, EntryCall or LookupCall, and passes its fields on in
 * the order and types its target expects, so the engine needs no knowledge of those classes. Entry
 * targets return nothing, while look-up targets return a bool. The form designs name the same
 * target values on their buttons, so a target used there has to be registered here.
 */
#include "forms/EntryTargets.h"

#include "formkit/InputForm.h"
#include "lookups/AuthorityPicker.h"
#include "lookups/EntitySearch.h"
#include "sheets/ActivitiesSheet.h"
#include "sheets/BranchesSheet.h"
#include "sheets/CapitalDialog.h"
#include "sheets/DocumentsSheet.h"
#include "sheets/EarlierRegistrationDialog.h"
#include "sheets/EntitiesSheet.h"
#include "sheets/FarmHeadsDialog.h"
#include "sheets/LocationDialog.h"
#include "sheets/NamesDialog.h"
#include "sheets/PersonsSheet.h"
#include "sheets/RegisterHolderDialog.h"

namespace tolva {

void RegisterEntryTargets() {
    SetActivitiesCheck([](QString& ogrn) { return ActivitiesSheet::CheckOKVED(ogrn); });
    SetEntryTarget(EntryTarget::PrilDoc, [](EntryCall& c) {
        // The cast keeps 16 bits: -1 stays -1, but a maximum above 32767 would arrive as another
        // number.
        short maxPr = static_cast<short>(c.MaxPr);
        DocumentsSheet::Start(c.Txt, maxPr, c.Butt);
    });
    SetEntryTarget(EntryTarget::Pril4,
                   [](EntryCall& c) { PersonsSheet::Start(c.VidForm, c.Txt, c.Butt, c.MaxPr); });
    SetEntryTarget(EntryTarget::Pril1, [](EntryCall& c) {
        // The sheet takes the flag as a number, 1 to hide and 0 not to.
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
    SetLookupTarget(LookupTarget::RegOrg, [](LookupCall& c) {
        // Txt is dereferenced here and in SearchUL below, so a look-up call must carry a box
        // array. The picker's outcome is not examined: this target reports true in every case,
        // whereas SearchUL passes its own result back.
        AuthorityPicker::GetRegOrg(*c.Txt, c.positions, c.DtAct);
        return true;
    });
    SetLookupTarget(LookupTarget::SearchUL,
                    [](LookupCall& c) { return SearchUL(c.ogrn, c.inn, c.kpp, *c.Txt, c.positions, c.silent); });
    SetEntryTarget(EntryTarget::GKFH, [](EntryCall& c) { FarmHeadsDialog::Start(c.Butt); });
    SetEntryTarget(EntryTarget::Capital, [](EntryCall& c) { CapitalDialog::Start(c.Butt); });
    SetEntryTarget(EntryTarget::DerReest, [](EntryCall& c) { RegisterHolderDialog::Start(c.Butt); });
    SetEntryTarget(EntryTarget::Name, [](EntryCall& c) {
        short vidForm = static_cast<short>(c.VidForm);
        NamesDialog::Start(vidForm, c.Butt);
    });
    SetEntryTarget(EntryTarget::SvedDo, [](EntryCall& c) { EarlierRegistrationDialog::Start(c.Butt); });
}

}  // namespace tolva
