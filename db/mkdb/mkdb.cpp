// tolva-mkdb: builds the program's database from db/schema.sql and db/data.
//
// Usage: tolva-mkdb <schema.sql> <data-dir> <out.db>
// Writes <out.db>.tmp, imports every data file in one transaction, checks the
// result and renames it over <out.db>. Any error leaves <out.db> as it was and
// ends with exit code 1 and a message on stderr.
#include "Builder.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: tolva-mkdb <schema.sql> <data-dir> <out.db>\n";
        return 2;
    }
    tolva::mkdb::Builder builder;
    std::string error;
    if (!builder.build(argv[1], argv[2], argv[3], error)) {
        std::cerr << "tolva-mkdb: " << error << "\n";
        return 1;
    }
    long total = 0, filled = 0;
    for (const auto& [table, rows] : builder.rowCounts()) {
        total += rows;
        filled += rows > 0;
    }
    std::cout << "tolva-mkdb: " << argv[3] << ": " << builder.rowCounts().size() << " tables, " << filled
              << " with rows, " << total << " rows\n";
    return 0;
}
