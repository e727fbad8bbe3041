#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QThread>

/// Runs a loader behind a modal dialog, which closes when the loader is done. On return the thread
/// has ended and the receiver has had all its reports, also when the program quit in between.
template<typename Cancel>
void runModalLoad(QThread &loader, QDialog &dialog, QObject *receiver, const Cancel &cancel)
{
    QObject::connect(&loader, &QThread::finished, &dialog, &QDialog::accept);
    loader.start(QThread::InheritPriority);
    if (dialog.exec() != QDialog::Accepted)
        cancel();
    loader.wait();
    QCoreApplication::sendPostedEvents(receiver, QEvent::MetaCall);
}
