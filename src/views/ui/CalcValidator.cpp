/*
 * Maps each reading of CalcExpression to a validator state, so "2*" may stand while typing but not
 * be entered.
 */
#include "views/ui/CalcValidator.h"

#include "views/CalcExpression.h"

QValidator::State CalcValidator::validate(QString& input, int&) const {
    switch (CalcExpression::evaluate(input)) {
    case CalcExpression::State::Complete:
        return Acceptable;
    case CalcExpression::State::Partial:
        return Intermediate;
    case CalcExpression::State::Refused:
        break;
    }
    return Invalid;
}
