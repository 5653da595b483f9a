#include "dialogs/DialogForm.h"

#include "app/Globals.h"

namespace DialogForm {

void setUpPage(QWidget *page, const char *name, int width, int height, const QString &styleSheet)
{
    page->setObjectName(QLatin1String(name));
    page->setFixedSize(width, height);
    page->setAttribute(Qt::WA_StyledBackground, true);
    page->setStyleSheet(styleSheet);
}

QString text(const char *chinese, const char *english)
{
    return QString::fromUtf8(gSystemSetting.isChinese() ? chinese : english);
}

} // namespace DialogForm
