#pragma once

#include "main/statements/StatementRow.h"
#include "main/statements/layouts/ColumnTitles.h"
#include "platform/core/Status.h"
#include "platform/sheet/Sheet.h"

#include <cstddef>
#include <span>

namespace cw::import {

// A layout of statement files that the reader recognises by its column row.
//
// Adding one: write layouts/<Name>Layout.cpp, which defines
//     extern const StatementLayout k<Name>Layout{.id = …, .caption = …, .source = …,
//                                               .matches = …, .read = …};
// and its test tests/main/statements/layouts/<Name>LayoutTest.cpp, and name k<Name>Layout in
// the list in LayoutRegistry.cpp. The build finds both files by their folders; the reader, the
// message for a file of no known layout and the preview window take the layout from the list.
//
// The order of trying decides between layouts that both match: the reader walks the sheet's rows
// from the top, and on each row asks the layouts in the list's order whether it is their column
// row. The first row that any layout takes is the column row, and of the layouts that take it the
// one earlier in the list reads the file. A layout whose titles are a narrower case of another's
// (a bank's own variant of a common export) goes before it.
//
// The identifier is part of the import key of every row read through the layout, and is stored
// with each import: the book recognises a row it holds only by that key. So `id` never changes
// once a file has been imported through the layout (or those rows would be imported again as
// new); the caption a person sees may change freely. The layouts older than the identifiers kept
// the caption of that time as their id.
struct StatementLayout {
    const char* id;      // stable, in UTF-8: "支付宝账单"
    const char* caption; // shown to the person, in UTF-8: "支付宝账单"
    const char* source;  // who writes such files, for the message of a file of no known layout: "支付宝"
    // Whether `titles` is this layout's column row.
    bool (*matches)(const ColumnTitles& titles);
    // Reads every transaction below the column row `columnRow` into `out`'s column row and rows (the
    // reader sets the layout's id and caption). A row that cannot be read is an error naming its line.
    cw::Status (*read)(const cw::sheet::Sheet& sheet, std::size_t columnRow, Statement& out);
};

// Every layout the reader knows, in the order it tries them.
std::span<const StatementLayout* const> knownLayouts();

} // namespace cw::import
