/*
 * Builds the schema a database file is checked against. Each entry names a table and the columns
 * the program uses in it. A trailing number gives the version that brought those columns. That is
 * why jz and ImportedRow appear more than once: later versions added columns to tables that
 * already existed.
 */
#include "main/app/DatabaseSchema.h"

const cw::data::DatabaseSchema& ProgramSchema() {
    // As a function-local static, the schema is built on the first call only, and that
    // construction is thread-safe under the language's rules. Every later call returns the same
    // object, so a caller may keep the reference for as long as the program runs.
    static const cw::data::DatabaseSchema schema{
        kSchemaVersion,
        {
            {QStringLiteral("jz"),
             {QStringLiteral("ID"), QStringLiteral("iType"), QStringLiteral("WriteDate"),
              QStringLiteral("jf"), QStringLiteral("df"), QStringLiteral("jfother"),
              QStringLiteral("dfother"), QStringLiteral("zy"), QStringLiteral("Memo"), QStringLiteral("yh"),
              QStringLiteral("Caption"), QStringLiteral("NoteDate")}},
            {QStringLiteral("yh"), {QStringLiteral("ID"), QStringLiteral("yh")}},
            {QStringLiteral("ToolsList"),
             {QStringLiteral("ID"), QStringLiteral("PID"), QStringLiteral("Caption"), QStringLiteral("iType"),
              QStringLiteral("vi"), QStringLiteral("isBtn"), QStringLiteral("Url"), QStringLiteral("loc")}},
            {QStringLiteral("SetWeb"),
             {QStringLiteral("iType"), QStringLiteral("Url"), QStringLiteral("loc")}},
            {QStringLiteral("GridStr"), {QStringLiteral("ID"), QStringLiteral("GridStr")}},
            {QStringLiteral("tj"), {QStringLiteral("ID"), QStringLiteral("ye"), QStringLiteral("WriteDate")}},
            {QStringLiteral("pass"), {QStringLiteral("pass")}},
            {QStringLiteral("ImportBatch"),
             {QStringLiteral("ID"), QStringLiteral("iType"), QStringLiteral("ImportTime"),
              QStringLiteral("FileName"), QStringLiteral("LayoutName")},
             2},
            // Version 3 kept the import key as its digest: a copy of version 2 still has the text.
            {QStringLiteral("ImportedRow"), {QStringLiteral("EntryID"), QStringLiteral("BatchID")}, 2},
            {QStringLiteral("ImportedRow"), {QStringLiteral("KeyDigest")}, 3},
            {QStringLiteral("jz"), {QStringLiteral("CategoryID"), QStringLiteral("TransferID")}, 3},
            {QStringLiteral("Category"),
             {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Kind"),
              QStringLiteral("ParentID"), QStringLiteral("SortOrder"), QStringLiteral("Hidden")},
             3},
            {QStringLiteral("CategoryRule"),
             {QStringLiteral("ID"), QStringLiteral("SortOrder"), QStringLiteral("Field"),
              QStringLiteral("MatchKind"), QStringLiteral("Pattern"), QStringLiteral("MinAmount"),
              QStringLiteral("MaxAmount"), QStringLiteral("iType"), QStringLiteral("yh"),
              QStringLiteral("CategoryID")},
             3},
        },
    };
    // The object lives until static destruction at program exit, so the returned reference does
    // not dangle while the program runs.
    return schema;
}
