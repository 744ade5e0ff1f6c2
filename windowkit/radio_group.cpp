/*
 * Builds a column of radio buttons and finds them again purely by object name, the group's name
 * plus "_" and the index. No list of buttons is kept, so reading and setting the selection both go
 * through RadioItem, and renaming the group or a button breaks the lookup.
 */
#include "windowkit/radio_group.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace umbrix {

QGroupBox* MakeRadioGroup(QWidget* parent, const QString& name, const QString& title,
                          const QStringList& items) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(group);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], group);
        b->setObjectName(name + "_" + QString::number(i));
        layout->addWidget(b);
    }
    return group;
}

QRadioButton* RadioItem(const QGroupBox* group, int index) {
    if (!group || index < 0) return nullptr;
    return group->findChild<QRadioButton*>(group->objectName() + "_" + QString::number(index));
}

int RadioItemIndex(const QGroupBox* group) {
    if (!group) return -1;
    // Indexes run from 0 without gaps, so the first missing name marks the end: with three items
    // unchecked, "_3" is not found and the result is -1.
    for (int i = 0;; ++i) {
        QRadioButton* b = RadioItem(group, i);
        if (!b) return -1;
        if (b->isChecked()) return i;
    }
}

void SetRadioItemIndex(QGroupBox* group, int index) {
    if (!group) return;
    if (QRadioButton* b = RadioItem(group, index)) {
        b->setChecked(true);
        return;
    }
    // Auto-exclusive buttons refuse to uncheck the last checked one; lift that for a moment.
    for (int i = 0; QRadioButton* b = RadioItem(group, i); ++i) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

}  // namespace umbrix
