#pragma once

#include <QValidator>

/// The calculator box's check of what is typed: an arithmetic of numbers is taken whole, its
/// beginnings are let through, and a character no expression holds is refused.
class CalcValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};
