/*
 * Gives a main window its standard menus, its remembered geometry and the About box. Menu actions
 * are created without text, and retranslateStandardMenus() fills them in, both at the start and
 * after each change of language. A language or skin chosen in a menu is saved through WkSettings
 * and put to use through WkResourceMgr. The corner widget needs the menu bar that
 * postCreateDerivedMainWindow() stores, so that call comes first.
 */
#include "framework/wkmainwindowbase.h"

#include "framework/framework.h"
#include "framework/wkproductinfo.h"
#include "framework/wkresourcemgr.h"
#include "framework/wksettings.h"

#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>

#include <functional>

namespace {

constexpr char geometryKey[] = "Window/Geometry";
constexpr int aboutIconSize = 64;

// Describes a menu in which one entry at a time is checked. The label is made from a value for
// display, while apply receives the value itself.
struct Choice
{
    QStringList values;
    QString current;
    std::function<QString(const QString &)> label;
    std::function<void(const QString &)> apply;
};

/// Null when there is nothing to choose from.
QMenu *appendChoiceMenu(QMenuBar *menuBar, const Choice &choice)
{
    if (choice.values.size() < 2)
        return nullptr;

    // The title stays empty here; retranslateStandardMenus() sets it.
    QMenu *menu = menuBar->addMenu(QString());
    // An action group is exclusive by default, so checking one entry unchecks the previous one.
    auto *group = new QActionGroup(menu);
    for (const QString &value : choice.values) {
        // The function and the value are captured by copy, because the Choice is a temporary that
        // is gone by the time an entry is triggered.
        QAction *action = menu->addAction(choice.label(value), menu, [apply = choice.apply, value] { apply(value); });
        action->setCheckable(true);
        action->setChecked(value == choice.current);
        group->addAction(action);
    }
    return menu;
}

QString languageLabel(const QString &language)
{
    // Only the part before the underscore is looked up: "pt_BR" becomes "pt" and shows as
    // Portuguese. A code without a known name is shown as it is.
    const QString name = WkResourceMgr::longLanguage(language.section(u'_', 0, 0));
    return name.isEmpty() ? language : name;
}

void chooseLanguage(const QString &language)
{
    // The first call keeps the choice for the next start, the second changes the running program.
    WkSettings::setCurrentLanguage(language);
    WkResourceMgr::setCurrentLanguage(language);
}

void chooseSkin(const QString &skin)
{
    WkSettings::setCurrentSkin(skin);
    WkResourceMgr::setCurrentSkin(skin);
}

} // namespace

WkMainWindowBase::WkMainWindowBase(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void WkMainWindowBase::appendStandardMenus(QMenuBar *menuBar)
{
    // The menus are found by object name, so these names must be set before this call. A menu that
    // is not found simply gets no entry.
    if (auto *file = menuBar->findChild<QMenu *>("menuFile")) {
        file->addSeparator();
        m_quitAction = file->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);
        m_quitAction->setObjectName("actionQuit");
        m_quitAction->setMenuRole(QAction::QuitRole);
    }
    if (auto *help = menuBar->findChild<QMenu *>("menuHelp")) {
        m_aboutAction = help->addAction(QString(), this, &WkMainWindowBase::showAbout);
        m_aboutAction->setObjectName("actionAbout");
    }
    m_languageMenu = appendChoiceMenu(menuBar, {WkResourceMgr::availableLanguages(), WkResourceMgr::currentLanguage(),
                                                languageLabel, chooseLanguage});
    m_skinMenu = appendChoiceMenu(
        menuBar, {WkResourceMgr::availableSkins(), WkResourceMgr::currentSkin(), std::identity(), chooseSkin});
    // Needed here because no LanguageChange event follows the creation of the menus.
    retranslateStandardMenus();
}

void WkMainWindowBase::setLargeIcon(const QString &path)
{
    m_largeIcon = QIcon(path);
}

void WkMainWindowBase::setUserMenuWidget(QWidget *widget, int margin)
{
    if (!m_menuBar)
        return;
    widget->setContentsMargins(margin, margin, margin, margin);
    m_menuBar->setCornerWidget(widget);
    widget->show();
}

void WkMainWindowBase::setMainWindowInteractionEnabled(bool enabled)
{
    setEnabled(enabled);
}

bool WkMainWindowBase::loadDefaultWindowPos(int width, int height, bool maximized)
{
    // Without a saved geometry the array is empty and restoreGeometry() returns false, which leads
    // to the defaults below.
    if (restoreGeometry(WkSettings::applicationParam(geometryKey).toByteArray())) {
        // Recorded so that a later adjustSize() keeps the restored size instead of shrinking to
        // the layout's hint.
        m_wantedSize = size();
        return true;
    }
    m_wantedSize = QSize(width, height);
    if (maximized)
        setWindowState(Qt::WindowMaximized);
    return false;
}

void WkMainWindowBase::saveWindowPos()
{
    WkSettings::setApplicationParam(geometryKey, saveGeometry());
}

QSize WkMainWindowBase::sizeHint() const
{
    // A size counts as empty when either side is zero or less, so 0 x 600 also falls back to the
    // layout's hint.
    return m_wantedSize.isEmpty() ? QWidget::sizeHint() : m_wantedSize;
}

void WkMainWindowBase::adjustSize()
{
    ensurePolished();
    // A maximized window keeps its size. Otherwise the wanted size is cut to the screen, so 1920 x
    // 1200 wanted on 1280 x 770 available gives 1280 x 770.
    if (!isMaximized())
        resize(sizeHint().boundedTo(screen()->availableSize()));
}

void WkMainWindowBase::postCreateDerivedMainWindow(bool skinned, bool maximizable, QMenuBar *menuBar)
{
    m_menuBar = menuBar;
    // Lets a plain QWidget subclass paint the background that the style sheet gives it.
    setAttribute(Qt::WA_StyledBackground, skinned);
    if (!maximizable)
        setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowTitle(WkProductInfo::productName());
}

void WkMainWindowBase::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Qt sends this event when a translator is installed or removed. It can arrive before the
    // menus exist, hence the null checks in retranslateStandardMenus().
    if (event->type() == QEvent::LanguageChange)
        retranslateStandardMenus();
}

void WkMainWindowBase::retranslateStandardMenus()
{
    if (m_quitAction)
        m_quitAction->setText(tr("&Quit"));
    if (m_aboutAction)
        m_aboutAction->setText(tr("&About %1").arg(WkProductInfo::productName()));
    if (m_languageMenu)
        m_languageMenu->setTitle(tr("&Language"));
    if (m_skinMenu)
        m_skinMenu->setTitle(tr("&Skin"));
}

void WkMainWindowBase::showAbout()
{
    QMessageBox box(this);
    box.setWindowTitle(tr("About %1").arg(WkProductInfo::productName()));
    // Keeps Qt from reading markup into a configured product name.
    box.setTextFormat(Qt::PlainText);
    box.setText(WkProductInfo::productName() + u' ' + WkProductInfo::productVersion());
    box.setInformativeText(tr("Converts video and audio files, DVDs, Blu-rays and CUE sheets.") + "\n\n"
                           + WkProductInfo::copyrightLine());
    if (Framework::isAboutIcnShown())
        box.setIconPixmap(m_largeIcon.pixmap(QSize(aboutIconSize, aboutIconSize), devicePixelRatio()));
    box.exec();
}
