#pragma once

class QPrinter;

/// Sets the printer's page to lay text out inside what the printer can print, with a margin
/// (see PrintLayout::margins), margins chosen wider in the page set-up kept.
void keepTextInsidePrintable(QPrinter& printer);
