#include "dialogs/DialogForm.h"

#include "app/Globals.h"

namespace DialogForm {

QString text(const char *chinese, const char *english)
{
    return QString::fromUtf8(gSystemSetting.isChinese() ? chinese : english);
}

} // namespace DialogForm
