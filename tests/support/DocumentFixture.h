#pragma once
// One document of a fresh database, opened as the current document, for the tests
// of the sheets and dialogs: its catalogue row, the scripted seams, and short ways
// to put rows in and read them back.
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <gtest/gtest.h>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "platform/Controls.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

using testdb::exec;

class DocumentFixture : public ::testing::Test {
protected:
    static constexpr long kDoc = 7;

    void SetUp() override {
        ASSERT_TRUE(tolva::EnsureSharedConnection());
        testdb::addDocument({.idReg = kDoc, .idVidReg = qlonglong(kind), .name = "Новое заявление", .noErr = 0, .work = 1});
        tolva::CurrentDocument().idReg = kDoc;
        tolva::CurrentDocument().RegistrationKind = kind;
        tolva::CurrentDocument().DocEditable = true;
        button = new tolva::vb::CommandButton(&host);
        button->setTag(QStringLiteral("Ввести"));
        button->setCaption(QStringLiteral("Ввести"));
        count = new tolva::vb::TextBox(&host);
        count->setText(QStringLiteral("-"));
    }
    // The values of one column of a query's rows, as text ("" for Null).
    QStringList column(const QString& sql, const QVariantList& params = {}) {
        QStringList out;
        tolva::RsHandle rs;
        EXPECT_TRUE(tolva::OpenRs(rs, sql, params)) << sql.toStdString();
        for (; rs && !rs->atEOF(); rs->MoveNext()) out << rs->field(0).text();
        tolva::CloseRs(rs);
        return out;
    }
    QString value(const QString& sql, const QVariantList& params = {}) {
        const QStringList v = column(sql, params);
        return v.isEmpty() ? QStringLiteral("<none>") : v.front();
    }
    // The entered count stored for a kind ("<none>" without a row).
    QString entered(long appendixKind) {
        return value(QStringLiteral("select num1 from VxodPril where idReg = ? and idVidReg = ?"),
                     {qlonglong(kDoc), qlonglong(appendixKind)});
    }
    bool marked() const { return button->FontBold() && button->Caption() == QStringLiteral("--=Введено=--"); }

    long kind = 100001;
    ScriptedUi ui;
    ProgramDir dir;
    QWidget host;
    tolva::vb::CommandButton* button = nullptr;
    tolva::vb::TextBox* count = nullptr;
};
