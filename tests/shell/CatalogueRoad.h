#pragma once
// What the tests of a document's road through the catalogue share: the kind chosen in
// the catalogue's list, and the catalogue row the save left behind.
#include <QString>
#include <gtest/gtest.h>

#include "data/Database.h"
#include "data/FieldValues.h"
#include "shell/CatalogueWindow.h"

namespace shelltest {

// Chooses the kind in the catalogue's list of kinds; false when the list does not offer it.
inline bool ChooseKind(tolva::CatalogueWindow& w, long kind) {
    bool offered = false;
    for (int i = 0; i < w.Combo1(0).ListCount(); ++i)
        if (w.Combo1(0).ItemData(i) == kind) {
            w.Combo1(0).setListIndex(i);
            offered = true;
        }
    return offered;
}

// The first document's catalogue row keeps the saved name, and the document is refused
// for printing (the pre-save checks found sections missing); of the kind, when given.
inline void ExpectSavedWithErrors(const QString& name, long kind = 0) {
    using namespace tolva;
    RsHandle rs;
    ASSERT_TRUE(OpenRs(rs, QStringLiteral("SELECT Name, NoErr, idVidReg FROM Katalog WHERE idReg = 1")));
    EXPECT_EQ(FieldText(rs, QStringLiteral("Name"), QString()), name);
    EXPECT_FALSE(FieldBool(rs, QStringLiteral("NoErr")));
    if (kind != 0) EXPECT_EQ(FieldLong(rs, QStringLiteral("idVidReg"), 0), kind);
    CloseRs(rs);
}

}  // namespace shelltest
