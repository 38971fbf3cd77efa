// The look-ups' statements find their rows through the reference tables' indexes
// (the classifier holds about 1.5 million streets): no statement reads a whole
// level, except the substring search, which reads the names of one level and
// finds the levels above by their keys; a settlement's streets come in order
// from their index.
#include "lookups/AddressNameSearch.h"
#include "lookups/AddressPicker.h"
#include "lookups/LookupFixture.h"

using namespace tolva;

namespace {

QStringList planOf(const QString& sql) {
    QStringList out;
    RsHandle rs;
    const int marks = static_cast<int>(sql.count(QLatin1Char('?')));
    QVariantList params;
    for (int i = 0; i < marks; ++i) params << 1;
    EXPECT_TRUE(OpenRs(rs, QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params));
    if (!rs) return out;
    for (; !rs->atEOF(); rs->MoveNext()) out << rs->field(QStringLiteral("detail")).Value().toString();
    CloseRs(rs);
    return out;
}

// Every table of the plan is searched by an index or its key, apart from the scans allowed.
void expectSearched(const QString& sql, const QStringList& scansAllowed = {}) {
    SCOPED_TRACE(sql.toStdString());
    const QStringList plan = planOf(sql);
    ASSERT_FALSE(plan.isEmpty());
    for (const QString& step : plan) {
        if (!step.startsWith(QLatin1String("SCAN"))) continue;
        const QString table = step.section(QLatin1Char(' '), 1, 1);
        EXPECT_TRUE(scansAllowed.contains(table, Qt::CaseInsensitive)) << step.toStdString();
    }
}

class QueryPlanTest : public LookupTest {};

TEST_F(QueryPlanTest, ThePickersStatementsUseTheIndexes) {
    expectSearched(AddressPicker::LevelQuery(AddressPicker::kRegion), {"rg"});  // the regions: all of them
    for (int k = AddressPicker::kDistrict; k <= AddressPicker::kStreet; ++k) expectSearched(AddressPicker::LevelQuery(k));
    for (int k = AddressPicker::kRegion; k <= AddressPicker::kStreet; ++k) expectSearched(AddressPicker::IndexQuery(k));
    for (int order = 0; order < 4; ++order) {
        expectSearched(AddressNameSearch::SearchQuery(false, AddressNameSearch::kExact, order));
        expectSearched(AddressNameSearch::SearchQuery(true, AddressNameSearch::kExact, order));
        expectSearched(AddressNameSearch::SearchQuery(false, AddressNameSearch::kSubstring, order), {"CT"});
        expectSearched(AddressNameSearch::SearchQuery(true, AddressNameSearch::kSubstring, order), {"CN"});
    }
    // The exact search reads the folded name's index.
    EXPECT_TRUE(planOf(AddressNameSearch::SearchQuery(true, AddressNameSearch::kExact, 0))
                    .join('\n')
                    .contains(QLatin1String("cn_NAME_UP"), Qt::CaseInsensitive));
}

TEST_F(QueryPlanTest, TheStreetsOfASettlementComeInRussianOrderFromTheIndexAlone) {
    // The list is read from the index in its order: no sort, no look-up of the rows.
    const QString plan = planOf(AddressPicker::LevelQuery(AddressPicker::kStreet)).join('\n');
    EXPECT_TRUE(plan.contains(QLatin1String("COVERING INDEX st_IDN_NAME_KEY (IDN=?)"), Qt::CaseInsensitive)) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"), Qt::CaseInsensitive)) << plan.toStdString();

    // The order of the key is the collation's, on the shipped streets and on names
    // that differ in case, in "ё", in length and in script.
    exec(QStringLiteral("INSERT INTO st (IDS, IDN, NAME, IDA) VALUES (99900001, 0, 'ёлочная', 1), (99900002, 0, 'Елочная', 1),"
                        " (99900003, 0, 'Ель', 1), (99900004, 0, 'ель', 1), (99900005, 0, 'Zoo', 1), (99900006, 0, '1-я', 1),"
                        " (99900007, 0, 'Ж', 1), (99900008, 0, 'Жуковского', 1), (99900009, 0, '', 1)"));
    exec(QStringLiteral("UPDATE st SET NAME_KEY = RU_KEY(NAME) WHERE IDS >= 99900001"));
    const auto ids = [](const QString& order) {
        QStringList out;
        RsHandle rs;
        EXPECT_TRUE(OpenRs(rs, QStringLiteral("SELECT IDS FROM st ORDER BY IDN, ") + order + QStringLiteral(", IDS")));
        for (; rs && !rs->atEOF(); rs->MoveNext()) out << rs->field(0).text();
        CloseRs(rs);
        return out;
    };
    const QStringList byKey = ids(QStringLiteral("NAME_KEY"));
    EXPECT_GT(byKey.size(), 100);
    EXPECT_EQ(byKey, ids(QStringLiteral("NAME COLLATE RU")));
}

}  // namespace
