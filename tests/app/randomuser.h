#pragma once

#include "app/appdriver.h"
#include "support/dice.h"

#include <QElapsedTimer>
#include <QTimer>

class QFileDialog;
class QMenu;

/// Works whatever is in front, the window or a dialog or a menu, with random but possible input.
/// A seed repeats the choices; what they meet also depends on how far the engine has got.
class RandomUser : public QObject
{
public:
    /// What file dialogs and drops are given.
    struct Material
    {
        QStringList files;
        QString picture;
        QString dvd;
        QString bluRay;
    };

    RandomUser(AppDriver &app, Material material, quint32 seed);

    /// Takes the steps and then closes what is open. False when the window does not come back.
    bool walk(int steps);

protected:
    void customEvent(QEvent *event) override;

private:
    void onIdle();
    void step();
    void leave(QWidget *front);

    void workWindow();
    void selectRows();
    void dropFiles();
    void changeMedium();
    void chooseProfile();
    void useRowButton();
    void useAnyAction();
    void useCommand(const QString &name);

    void workDialog(QWidget *dialog);
    void workMenu(QMenu *menu);
    void answer(QFileDialog *dialog);
    void workControl(QWidget *control);
    void useMouse(QWidget *widget);
    QModelIndex anyRow();

    AppDriver &m_app;
    const Material m_material;
    Dice m_dice;
    Dice m_timing; ///< Apart, so that waiting does not shift the other choices.
    QTimer m_pause;
    QEventLoop m_loop;
    QElapsedTimer m_leaving;
    int m_stepsLeft = 0;
    bool m_due = false;
};
