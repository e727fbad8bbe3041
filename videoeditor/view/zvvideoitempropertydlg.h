#pragma once

#include "framework/wkdialogbase.h"

#include <memory>

namespace Ui {
class ZvVideoItemPropertyDlg;
}

/// Shows the media information of one item, and exports it with the item's edit settings.
class ZvVideoItemPropertyDlg : public WkDialogBase
{
    Q_OBJECT

public:
    explicit ZvVideoItemPropertyDlg(QWidget *parent = nullptr);
    ~ZvVideoItemPropertyDlg() override;

    /// Takes the values of this moment. False, with nothing changed, for a row without a source.
    bool init(const QModelIndex &index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void showValues();
    void saveProperty();

    const std::unique_ptr<Ui::ZvVideoItemPropertyDlg> m_ui;
    QList<std::pair<QString, QString>> m_values; ///< The lines of the export.
    QString m_aspectRatio;
};
