#include "forms/EntryTargets.h"

#include "formkit/InputForm.h"
#include "lookups/AuthorityPicker.h"
#include "lookups/EntitySearch.h"
#include "sheets/DocumentsSheet.h"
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
    SetEntryTarget(EntryTarget::Mesto, [](EntryCall& c) {
        short vidForm = static_cast<short>(c.VidForm);
        LocationDialog::Start(vidForm, c.Butt, c.GSobWrite);
    });
    SetLookupTarget(LookupTarget::RegOrg, [](LookupCall& c) {
        AuthorityPicker::GetRegOrg(*c.Txt, c.positions, c.DtAct);
        return true;
    });
    SetLookupTarget(LookupTarget::SearchUL,
                    [](LookupCall& c) { return SearchUL(c.ogrn, c.inn, c.kpp, *c.Txt, c.positions, c.silent); });
}

}  // namespace tolva
