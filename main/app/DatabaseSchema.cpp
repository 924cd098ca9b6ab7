#include "main/app/DatabaseSchema.h"

const cw::data::DatabaseSchema& ProgramSchema() {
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
            {QStringLiteral("ImportedRow"),
             {QStringLiteral("EntryID"), QStringLiteral("BatchID"), QStringLiteral("ImportKey")},
             2},
        },
    };
    return schema;
}
