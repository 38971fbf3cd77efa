// The look-ups' statements find their rows through the reference tables' indexes
// (the classifier holds about 1.5 million streets): no statement reads a whole
// level, except the substring search, which reads the names of one level and
// finds the levels above by their keys.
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

}  // namespace
