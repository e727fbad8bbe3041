#pragma once

#include <QFrame>
#include <QModelIndex>

class QListView;
class ZvProfileModel;

/// The pop-up of ZvProfileBox: the groups on the left, the profiles of one group on the right.
class ProfilePopup : public QFrame
{
    Q_OBJECT

public:
    explicit ProfilePopup(QWidget *box);

    /// Opens under the box, or above it where the screen ends, on the given profile.
    void open(ZvProfileModel *model, const QModelIndex &current);

signals:
    void profileChosen(const QModelIndex &index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showGroup(const QModelIndex &group);
    void enterProfiles();
    void choose(const QModelIndex &index);
    bool handleKey(const QKeyEvent &event, bool inGroups);
    QRect placeOnScreen() const;

    QListView *m_groups;
    QListView *m_profiles;
};
