#pragma once

#include "framework/wkdialogbase.h"

class QLabel;
class QTableWidget;

/// What the dialogs that list files with a reason share: the table, and its export as lines of
/// name, TAB and reason. A derived dialog builds its form and hands the widgets over.
class ZvFailedFilesDialog : public WkDialogBase
{
    Q_OBJECT

public:
    void setInfoText(const QString &text);
    /// Reason i belongs to name i.
    void setFileList(const QStringList &names, const QStringList &reasons);

protected:
    /// What the table and the export's file dialog say, worded by the derived dialog in its own context.
    struct Words
    {
        QString fileName;
        QString reason;
        QString saveCaption;
    };

    /// The export proposes this file name.
    ZvFailedFilesDialog(const QString &exportName, QWidget *parent);

    /// The table is read-only unless the dialog lets it stay editable.
    void attachForm(QLabel *info, QTableWidget *table, QPushButton *exportButton, QPushButton *okButton,
                    bool editable = false);
    virtual Words words() const = 0;
    void changeEvent(QEvent *event) override;

private:
    void adjustRowHeaderWidth();
    void showColumnNames();
    void onExport();

    QString m_exportName;
    QLabel *m_info = nullptr;
    QTableWidget *m_table = nullptr;
    QStringList m_names;
    QStringList m_reasons;
};
