#pragma once

#include <QString>
#include <QTemporaryDir>

/// Points the per-user settings at a fresh temporary folder for the life of the object.
class TestSettingsHome {
public:
    TestSettingsHome() { qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit()); }
    QString path() const { return m_dir.path(); }
    QString settingsFile() const {
        return m_dir.path() + QStringLiteral("/Pelmar Editor/settings.reg");
    }

private:
    QTemporaryDir m_dir;
};
