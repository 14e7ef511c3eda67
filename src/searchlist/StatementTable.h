#pragma once

#include "colouring/LineClassifier.h"

/// The words Compac II programs are coloured by, taken from the built-in search items: each
/// item names a kind of statement, and the table gives each kind its class. The words are the
/// letters of the items' patterns ("CUT," gives CUT, "DO#" gives DO); items found anywhere on a
/// line give words coloured anywhere, the others statement words at a line's start.
CompacWords statementWords();
