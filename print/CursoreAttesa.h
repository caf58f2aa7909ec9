#pragma once
// The wait cursor for the length of a scope; nothing without a graphical application.

#include <QCursor>
#include <QGuiApplication>

class CursoreAttesa {
public:
    CursoreAttesa()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            attivo_ = true;
        }
    }
    ~CursoreAttesa()
    {
        if (attivo_)
            QGuiApplication::restoreOverrideCursor();
    }
    CursoreAttesa(const CursoreAttesa&) = delete;
    CursoreAttesa& operator=(const CursoreAttesa&) = delete;

private:
    bool attivo_ = false;
};
