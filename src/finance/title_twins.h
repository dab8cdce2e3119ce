#pragma once
// The receivables and payables an earlier version stored twice under one
// company and code (platform/db/schema.h, Twins): what each merge keeps.

#include "platform/db/schema.h"

namespace finance {

// A title of a company's code stored twice: the paid one is kept, or of
// several paid ones (each money received) the first, the others staying
// beside it as twins; of unpaid ones the first stored, which the roads
// found first. A twin of another client, note or bank slip is another
// title, found apart (the note's instalments, the bank's returns), and
// stays too; so does an unpaid twin of other figures than the paid one.
// The cash book's receipt and tariffs of a twin merged name the kept title.
db::Twins gemeasareceber();
// The same of payables: of one supplier and document, the paid one, else
// the first stored; the cash book's payment of a twin merged names the
// kept payable.
db::Twins gemeasapagar();

}  // namespace finance
