#include "shell/folderfield.h"

#include "framework/wkfileutils.h"
#include "framework/wkmessagebox.h"
#include "framework/wkproductinfo.h"

#include <QFileDialog>
#include <QLineEdit>

QString askForFolder(QWidget *parent, const QString &caption, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

void showFolder(QLineEdit *field, const QString &folder)
{
    field->setText(WkFileUtils::makeOSLikePath(folder));
    field->setCursorPosition(0);
}

bool offerFolder(QLineEdit *field, const QString &folder, const QString &refusal)
{
    const QString path = WkFileUtils::makeOSLikePath(folder);
    if (path.isEmpty() || path == field->text())
        return false;
    if (!WkFileUtils::isFolderPathWritable(path)) {
        WkMessageBox::information(field->window(), WkProductInfo::productName(), refusal.arg(path));
        return false;
    }
    showFolder(field, path);
    return true;
}

void browseForFolder(QLineEdit *field, const QString &caption, const QString &refusal)
{
    offerFolder(field, askForFolder(field->window(), caption, field->text()), refusal);
}
