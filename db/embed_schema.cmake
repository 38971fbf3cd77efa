# Writes the schema the database is built from into a C++ source of the data layer
# (tolva::kProgramSchemaSql), so that the program knows the tables and columns a
# database file must have to be its own.
# Usage: cmake -DSRC=<schema.sql> -DDST=<out.cpp> -P embed_schema.cmake
file(READ "${SRC}" schema)
file(WRITE "${DST}.tmp"
  "// Generated from db/schema.sql by db/embed_schema.cmake: do not edit.\n"
  "namespace tolva {\n"
  "extern const char* const kProgramSchemaSql;\n"
  "const char* const kProgramSchemaSql = R\"tolva_schema(${schema})tolva_schema\";\n"
  "}  // namespace tolva\n")
file(RENAME "${DST}.tmp" "${DST}")
