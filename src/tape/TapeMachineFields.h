#pragma once

#include "tape/TapeMachine.h"

#include <QString>

#include <optional>
#include <span>

/// The numbers of a machine a user types in (rapid rates, peck clearance, home point): their
/// keys and labels, and the rule each typed value must keep.
class TapeMachineFields {
public:
    enum class Rule { AboveZero, ZeroOrMore, Any };

    struct Field {
        const char* key;
        const char* label;
        Rule rule;
        double TapeMachine::*value;        ///< nullptr for an axis of the home point
        double MoveList::Point::*homeAxis; ///< the home point's axis, when value is nullptr
        double& of(TapeMachine& m) const { return value ? m.*value : m.home.*homeAxis; }
        double of(const TapeMachine& m) const { return value ? m.*value : m.home.*homeAxis; }
    };

    static std::span<const Field> all();
    /// A number as typed, with a point or a comma for the decimals; nullopt when it is none
    /// (or not finite).
    static std::optional<double> parse(QString text);
    /// The value typed for the field, or the message that refuses it, naming the field and
    /// the machine.
    struct Reading {
        std::optional<double> value;
        QString refusal;
    };
    static Reading read(const Field& field, const QString& text, const QString& machineName);
    /// How a value is shown in its field.
    static QString text(double value);
};
