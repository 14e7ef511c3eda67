/*
 * Describes the machine numbers a user types as a table of keys, labels, rules and member
 * pointers, so that code can loop over them. read() parses the text, applies the field's rule and
 * returns a value or a refusal; it does not write to a machine.
 */
#include "tape/TapeMachineFields.h"

#include <cmath>

namespace {

using Field = TapeMachineFields::Field;
using Rule = TapeMachineFields::Rule;

// Each row sets exactly one of its two member pointers, because Field::of() uses the home axis
// whenever the first is null.
const Field kFields[] = {
    {"rapidX", "Rapid rate X (mm/min)", Rule::AboveZero, &TapeMachine::rapidX, nullptr},
    {"rapidY", "Rapid rate Y (mm/min)", Rule::AboveZero, &TapeMachine::rapidY, nullptr},
    {"rapidZ", "Rapid rate Z (mm/min)", Rule::AboveZero, &TapeMachine::rapidZ, nullptr},
    {"peckClearance", "Peck clearance (mm)", Rule::ZeroOrMore, &TapeMachine::peckClearance,
     nullptr},
    {"homeX", "Home X (mm)", Rule::Any, nullptr, &MoveList::Point::x},
    {"homeY", "Home Y (mm)", Rule::Any, nullptr, &MoveList::Point::y},
    {"homeZ", "Home Z (mm)", Rule::Any, nullptr, &MoveList::Point::z},
};

} // namespace

std::span<const Field> TapeMachineFields::all() {
    return kFields;
}

std::optional<double> TapeMachineFields::parse(QString text) {
    // "1,5" reads as 1.5, but "1,234.5" turns into "1.234.5" and is refused.
    text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

TapeMachineFields::Reading TapeMachineFields::read(const Field& field, const QString& text,
                                                   const QString& machineName) {
    const std::optional<double> v = parse(text);
    // The empty case is tested first, since the later tests dereference v.
    const bool refused = !v || (field.rule == Rule::AboveZero && !(*v > 0)) ||
                         (field.rule == Rule::ZeroOrMore && *v < 0);
    if (!refused)
        return {v, {}};
    const QString label = QString::fromLatin1(field.label);
    switch (field.rule) {
    case Rule::AboveZero:
        return {{},
                QStringLiteral("%1 of %2 must be a number above zero.").arg(label, machineName)};
    case Rule::Any:
        return {{}, QStringLiteral("%1 of %2 must be a number.").arg(label, machineName)};
    case Rule::ZeroOrMore:
        break;
    }
    return {{}, QStringLiteral("%1 of %2 must be a number, zero or more.").arg(label, machineName)};
}

QString TapeMachineFields::text(double value) {
    return QString::number(value, 'g', 12);
}
