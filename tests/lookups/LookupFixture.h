#pragma once
// What the look-up tests share: a program folder with a fresh database, scripted
// seams, a caller's window with its boxes, and statements on the shared connection.
#include <QVariantList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "data/Database.h"
#include "platform/Controls.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

using testdb::exec;

// A caller's window holding the text boxes 0 .. count-1 of its array Text1.
struct CallerBoxes {
    explicit CallerBoxes(int count) {
        for (int i = 0; i < count; ++i) Txt.add(i, new tolva::vb::TextBox(&host));
    }
    // The texts of the boxes from .. to, in order.
    QStringList texts(int from, int to) const {
        QStringList out;
        for (int i = from; i <= to; ++i) out << Txt(i).Text();
        return out;
    }
    void set(int from, const QStringList& values) {
        for (int k = 0; k < values.size(); ++k) Txt(from + k).setText(values[k]);
    }
    QWidget host;
    tolva::vb::ControlArray<tolva::vb::TextBox> Txt{"Text1"};
};

class LookupTest : public ::testing::Test {
protected:
    LookupTest() { EXPECT_TRUE(tolva::EnsureSharedConnection()); }
    ProgramDir dir;
    ScriptedUi ui;
};
