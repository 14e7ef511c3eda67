/*
 * Moves, rotates, mirrors or scales the program in one file, or converts its units, and writes the
 * result to standard output. The arguments are gathered into a single change, which is checked as
 * a whole after the loop because options may come in any order. The file is then read and
 * transformed by the rules of the current machine. A refusal on any line stops the output
 * altogether, so the caller gets the complete result or nothing, with status 2.
 */
#include "cli/Commands.h"

#include "platform/NativeName.h"
#include "platform/RegularFile.h"
#include "tape/TapeMachineStore.h"
#include "tape/TapeTransform.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

bool numbers(const QString& text, int count, std::vector<double>& out) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count)
        return false;
    out.clear();
    for (const QString& p : parts) {
        bool ok = false;
        out.push_back(p.trimmed().toDouble(&ok));
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

int runTransformCommand(CliContext& ctx) {
    TapeChange change;
    // Counts the operations given, not the different ones. Each overwrites change.kind, so without
    // the count the last would win; "--rotate 10 --rotate 20" makes 2 and is refused.
    int kinds = 0;
    bool about = false;
    QString path;
    bool options = true;
    auto fail = [&](const QString& why) {
        ctx.err << "pelmar transform: " << why << '\n';
        return 2;
    };
    for (int i = 0; i < ctx.args.size(); ++i) {
        const QString& a = ctx.args.at(i);
        if (options && a == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (!options || !a.startsWith(QLatin1String("--"))) {
            if (!path.isEmpty())
                return fail(QStringLiteral("give one FILE (see pelmar transform --help)"));
            path = a;
            continue;
        }
        // Only the two unit conversions stand alone. For the rest the next argument is taken as it
        // is, so "--translate -5,0,0" works with its leading minus.
        const bool takesValue = a != QLatin1String("--to-mm") && a != QLatin1String("--to-inch");
        if (takesValue && i + 1 >= ctx.args.size())
            return fail(a + QStringLiteral(" takes a value"));
        const QString value = takesValue ? ctx.args.at(++i) : QString();
        std::vector<double> v;
        using K = TapeChange::Kind;
        if (a == QLatin1String("--translate")) {
            if (!numbers(value, 3, v))
                return fail(QStringLiteral("--translate takes X,Y,Z"));
            change.kind = K::Translate;
            change.dx = v[0];
            change.dy = v[1];
            change.dz = v[2];
            ++kinds;
        } else if (a == QLatin1String("--rotate")) {
            if (!numbers(value, 1, v))
                return fail(QStringLiteral("--rotate takes an angle in degrees"));
            change.kind = K::Rotate;
            change.degrees = v[0];
            ++kinds;
        } else if (a == QLatin1String("--mirror")) {
            // Upper case first, so "xy" is accepted; "YX" is not one of the three forms. "XY" sets
            // both flags below.
            const QString axes = value.toUpper();
            if (axes != QLatin1String("X") && axes != QLatin1String("Y") &&
                axes != QLatin1String("XY"))
                return fail(QStringLiteral("--mirror takes X, Y or XY"));
            change.kind = K::Mirror;
            change.mirrorX = axes.contains(QLatin1Char('X'));
            change.mirrorY = axes.contains(QLatin1Char('Y'));
            ++kinds;
        } else if (a == QLatin1String("--scale")) {
            if (!numbers(value, 1, v) || v[0] == 0)
                return fail(QStringLiteral("--scale takes a factor other than 0"));
            change.kind = K::Scale;
            change.factor = v[0];
            ++kinds;
        } else if (a == QLatin1String("--about")) {
            if (!numbers(value, 2, v))
                return fail(QStringLiteral("--about takes X,Y"));
            change.aboutX = v[0];
            change.aboutY = v[1];
            about = true;
        } else if (a == QLatin1String("--to-mm")) {
            change.kind = K::ToMm;
            ++kinds;
        } else if (a == QLatin1String("--to-inch")) {
            change.kind = K::ToInch;
            ++kinds;
        } else {
            return fail(QStringLiteral("unknown option '%1' (see pelmar transform --help)").arg(a));
        }
    }
    if (kinds != 1)
        return fail(QStringLiteral("give one of --translate, --rotate, --mirror, --scale, "
                                   "--to-mm, --to-inch"));
    // This can only be judged after the loop, since --about may stand before the operation it
    // belongs to.
    if (about && change.kind != TapeChange::Kind::Rotate && change.kind != TapeChange::Kind::Scale)
        return fail(QStringLiteral("--about goes with --rotate or --scale"));
    if (path.isEmpty())
        return fail(QStringLiteral("give the FILE to transform"));
    RegularFile file(path);
    QByteArray text;
    if (!file.readAll(text))
        return fail(QStringLiteral("cannot read '%1'").arg(NativeName::shown(path)));
    // No stored machine under the current name means the default one, without a message.
    const TapeMachine machine =
        TapeMachineStore::read(ctx.settings, TapeMachineStore::current(ctx.settings))
            .value_or(TapeMachine{});
    const TapeTransform::Result result = TapeTransform::transform(text, change, machine);
    if (!result.ok()) {
        QStringList lines;
        for (const auto& r : result.refusals)
            lines << QString::number(r.line + 1);
        return fail(QStringLiteral("refused, nothing changed: line %1: %2%3")
                        .arg(lines.first(), result.refusals.front().reason,
                             lines.size() > 1 ? QStringLiteral(" (and lines %1)")
                                                    .arg(lines.mid(1).join(QStringLiteral(", ")))
                                              : QString()));
    }
    // Built from the same text that was transformed, as the result is applied to those bytes.
    const QByteArray out = result.applied(text);
    // fwrite goes past the text stream, so the stream is emptied first to keep the order. Writing
    // by size passes the bytes on without conversion, zero bytes included.
    ctx.out.flush();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
    return 0;
}
