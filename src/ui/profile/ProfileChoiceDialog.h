#pragma once

#include "ProfileFieldDialog.h"

#include <QStringList>

#include <cstdint>

class QButtonGroup;

// A profile field chosen from a list (sex, activity, goal): one radio choice per code, starting at
// the stored one. Saving an unchanged choice only closes the dialog.
class ProfileChoiceDialog final : public ProfileFieldDialog {
    Q_OBJECT
public:
    enum class Field { Gender, Activity, Goal };

    ProfileChoiceDialog(QWidget* context, AppSession& session, Field field);
    static ProfileChoiceDialog* open(QWidget* context, AppSession& session, Field field);

    int chosen() const;
    void save() override;

private:
    static QString title(Field field);
    static QStringList choices(Field field);
    static std::int64_t& value(Profile& profile, Field field);

    Field m_field;
    QButtonGroup* m_group = nullptr;
};
