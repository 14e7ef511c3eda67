#include "tape/TapeNcSettings.h"

#include "settings/SettingsStore.h"

#include <QtGlobal>

TapeNcSettings TapeNcSettings::read(const SettingsStore& s) {
    const QString section = QString::fromLatin1(kSection);
    TapeNcSettings t;
    t.renumber.start =
        qBound(0, s.ReadNumber(section, QStringLiteral("RenumberStart"), t.renumber.start),
               TapeRenumber::kMaxNumber);
    t.renumber.step =
        qBound(1, s.ReadNumber(section, QStringLiteral("RenumberStep"), t.renumber.step),
               TapeRenumber::kMaxNumber);
    t.renumber.digits =
        qBound(0, s.ReadNumber(section, QStringLiteral("RenumberDigits"), t.renumber.digits), 9);
    t.renumber.onlyNumbered = s.ReadNumber(section, QStringLiteral("RenumberOnlyNumbered"), 0) != 0;
    t.renumber.numberComments = s.ReadNumber(section, QStringLiteral("RenumberComments"), 0) != 0;
    t.renumber.numberEmpty = s.ReadNumber(section, QStringLiteral("RenumberEmpty"), 0) != 0;
    t.renumber.numberAssignments =
        s.ReadNumber(section, QStringLiteral("RenumberAssignments"), 0) != 0;
    t.renumber.numberPrograms = s.ReadNumber(section, QStringLiteral("RenumberPrograms"), 0) != 0;
    t.wrapNumbers = s.ReadNumber(section, QStringLiteral("WrapNumbers"), 0) != 0;
    return t;
}

void TapeNcSettings::write(SettingsStore& s) const {
    const QString section = QString::fromLatin1(kSection);
    s.beginBatch();
    s.WriteNumber(section, QStringLiteral("RenumberStart"), renumber.start);
    s.WriteNumber(section, QStringLiteral("RenumberStep"), renumber.step);
    s.WriteNumber(section, QStringLiteral("RenumberDigits"), renumber.digits);
    s.WriteFlag(section, QStringLiteral("RenumberOnlyNumbered"), renumber.onlyNumbered);
    s.WriteFlag(section, QStringLiteral("RenumberComments"), renumber.numberComments);
    s.WriteFlag(section, QStringLiteral("RenumberEmpty"), renumber.numberEmpty);
    s.WriteFlag(section, QStringLiteral("RenumberAssignments"), renumber.numberAssignments);
    s.WriteFlag(section, QStringLiteral("RenumberPrograms"), renumber.numberPrograms);
    s.WriteFlag(section, QStringLiteral("WrapNumbers"), wrapNumbers);
    s.endBatch();
}

TapeRenumber::Options TapeNcSettings::renumberOptions() const {
    TapeRenumber::Options o;
    o.start = renumber.start;
    o.step = renumber.step;
    o.digits = renumber.digits;
    o.onlyNumbered = renumber.onlyNumbered;
    o.numberComments = renumber.numberComments;
    o.numberEmpty = renumber.numberEmpty;
    o.numberAssignments = renumber.numberAssignments;
    o.numberPrograms = renumber.numberPrograms;
    o.wrap = wrapNumbers;
    return o;
}
