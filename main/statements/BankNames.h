#pragma once

#include "platform/core/Status.h"

#include <QString>

namespace cw::data {
class Connection;
}

// The bank list that the deposit dialog offers (table yh) learns every name a deposit entry is
// written with: a name not in the list yet joins it, kept as given. Names are compared with the
// blanks at both ends left out, as the database's trim() leaves them out, so " 招商银行" finds
// "招商银行". The name travels as a parameter, whatever it holds.
cw::Status RememberBankName(cw::data::Connection* connection, const QString& name);
