#pragma once

#include "platform/ui/Printers.h"

#include <memory>

/// The desktop's printers: the default one from the system, others through the print dialog.
class QtPrinters : public Printers {
public:
    QtPrinters();
    ~QtPrinters() override;
    QPrinter* defaultPrinter() override;
    QPrinter* choosePrinter(QWidget* parent) override;
    void setup(QWidget* parent) override;

private:
    std::unique_ptr<QPrinter> m_printer;
};
