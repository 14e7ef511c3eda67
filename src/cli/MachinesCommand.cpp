/*
 * Reads every stored machine the settings yield, pairs each with its own code help, and prints the
 * list as text or, with --json, as one JSON object. The records are gathered in full first, so
 * both forms are written from the same data and the current machine is settled before any output.
 * An unknown argument ends the command with exit code 2 before the settings are read.
 */
#include "cli/Commands.h"
#include "settings/SettingsStore.h"
#include "tape/TapeCodeHelp.h"
#include "tape/TapeMachineStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A machine together with the code help stored under its name, as (code, text) pairs in the order
// the section lists them.
struct Listed {
    TapeMachine machine;
    QList<std::pair<QString, QString>> codes;
};

// Reads the section that belongs to the machine's name. Codes are brought to their normalised
// form, and an entry is dropped when its code normalises to nothing or its text is only white
// space.
QList<std::pair<QString, QString>> codesOf(const SettingsStore& settings, const QString& name) {
    QList<std::pair<QString, QString>> codes;
    for (const auto& [code, text] : settings.ListSection(TapeCodeHelp::sectionOf(name))) {
        const QString key = TapeCodeHelp::normalised(code.toLatin1());
        if (!key.isEmpty() && !text.trimmed().isEmpty())
            codes.append({key, text.trimmed()});
    }
    return codes;
}

// The codes become an object keyed by code, so if two entries normalise to the same code the later
// one replaces the earlier; the text form prints both.
QJsonObject jsonOf(const Listed& l, bool current) {
    const TapeMachine& m = l.machine;
    QJsonObject codes;
    for (const auto& [code, text] : l.codes)
        codes.insert(code, text);
    return QJsonObject{
        {QStringLiteral("name"), m.name},
        {QStringLiteral("current"), current},
        {QStringLiteral("rapid"), QJsonObject{{QStringLiteral("x"), m.rapidX},
                                              {QStringLiteral("y"), m.rapidY},
                                              {QStringLiteral("z"), m.rapidZ}}},
        {QStringLiteral("semicolon"),
         m.semicolonComment ? QStringLiteral("comment") : QStringLiteral("end-of-block")},
        {QStringLiteral("block_delete"), m.blockDelete},
        {QStringLiteral("least_increment"), m.leastIncrement},
        {QStringLiteral("lathe_diameter"), m.latheDiameter},
        {QStringLiteral("peck_clearance"), m.peckClearance},
        {QStringLiteral("home"), QJsonArray{m.home.x, m.home.y, m.home.z}},
        {QStringLiteral("codes"), codes},
    };
}

// Twelve significant digits hide the noise of binary fractions: a sum of 0.1 and 0.2 prints as
// 0.3, not 0.30000000000000004.
QString number(double v) {
    return QString::number(v, 'g', 12);
}

QString onOff(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

// Numbers go through number() rather than straight into the stream, so the stream's own precision
// setting has no say in them.
void writeText(QTextStream& out, const Listed& l, bool current) {
    const TapeMachine& m = l.machine;
    out << m.name << (current ? " (current)" : "") << '\n'
        << "  rapid: X " << number(m.rapidX) << ", Y " << number(m.rapidY) << ", Z "
        << number(m.rapidZ) << " mm/min\n"
        << "  ';': " << (m.semicolonComment ? "comment" : "end of block") << '\n'
        << "  block delete: " << onOff(m.blockDelete) << '\n'
        << "  a number without a point: "
        << (m.leastIncrement ? "least input increment" : "whole units") << '\n'
        << "  lathe diameter: " << onOff(m.latheDiameter) << '\n'
        << "  peck clearance: " << number(m.peckClearance) << " mm\n"
        << "  home: X " << number(m.home.x) << ", Y " << number(m.home.y) << ", Z "
        << number(m.home.z) << " mm\n";
    for (const auto& [code, text] : l.codes)
        out << "  code " << code << ": " << text << '\n';
}

} // namespace

/// Lists the stored machines with their values and their own code help, the one the other
/// commands use without --machine marked. Exit 1 when none is stored.
int runMachinesCommand(CliContext& ctx) {
    bool json = false;
    for (const QString& a : ctx.args) {
        if (a == QLatin1String("--json")) {
            json = true;
            continue;
        }
        ctx.err << "pelmar machines: unknown argument '" << a << "' (see pelmar machines --help)\n";
        return 2;
    }
    QList<Listed> machines;
    // A name whose record cannot be read is left out without a message, so the list may be shorter
    // than the list of names.
    for (const QString& name : TapeMachineStore::names(ctx.settings))
        if (const auto m = TapeMachineStore::read(ctx.settings, name))
            machines.append({*m, codesOf(ctx.settings, m->name)});
    // The choice as the other commands resolve it: the stored machine of that name, in any
    // case.
    const auto chosen =
        TapeMachineStore::read(ctx.settings, TapeMachineStore::current(ctx.settings));
    // The name comes from the record that was read, not from the setting, so that the exact
    // comparisons below set one record's name against another's. It is empty when the choice leads
    // to no stored machine.
    const QString current = chosen ? chosen->name : QString();
    if (json) {
        QJsonArray list;
        for (const Listed& l : machines)
            list.append(jsonOf(l, l.machine.name == current));
        // Without a current machine the value is JSON null, not an empty string.
        const QJsonObject o{
            {QStringLiteral("current"), current.isEmpty() ? QJsonValue() : QJsonValue(current)},
            {QStringLiteral("machines"), list}};
        ctx.out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
    } else {
        for (const Listed& l : machines)
            writeText(ctx.out, l, l.machine.name == current);
    }
    // The JSON form has already printed an object with an empty list, so only the text form
    // explains itself; the exit code is 1 in both.
    if (machines.isEmpty()) {
        if (!json)
            ctx.err << "pelmar machines: no machines are stored (Machines... in the editor's NC "
                       "menu defines them)\n";
        return 1;
    }
    return 0;
}
