#include "ui/caption_loader.h"

#include <QApplication>
#include <QPointer>
#include <exception>
#include <vector>

#include "colour/caption_table.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/numeric_text.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/windows.h"

namespace tinctor::ui {

void chooseLanguage(int16_t languageCycle) {
    if (languageCycle < 1) {
        colour::readStoredLanguage();
        return;
    }
    colour::storeLanguageChoice(languageCycle);
    auto& buffer = engine::shared().SettingsBuffer;
    buffer.clear();
    buffer.setChars(1, 1, platform::formatNumber(languageCycle, "0"));
    int32_t record = 1;
    engine::SettingsFile(engine::WriteRecord, record, 56);
    // Every loaded window shows the language now in force, not the one it was opened with. A
    // window drawing again may let events through: each is asked only while it still exists.
    std::vector<QPointer<Form>> forms;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<Form*>(top)) forms.emplace_back(form);
    for (const QPointer<Form>& form : forms)
        if (form) form->noteLanguageChanged();
}

int loadCaptions(Form& form, std::span<const CaptionEntry> table) {
    int set = 0;
    for (const CaptionEntry& entry : table) {
        try {
            if (entry.array == WindowTitle) {
                form.setCaption(QString::fromStdString(colour::captionText(entry.textNumber)));
                ++set;
                continue;
            }
            QWidget* control = form.control(entry.array, entry.index);
            std::string text = colour::captionText(entry.textNumber);
            setCaption(control, QString::fromStdString(text));
            ++set;
        } catch (const std::exception& e) {
            logRefusal(form.formName() + " captions: " + e.what());
        }
    }
    return set;
}

void loadTitle(Form& form, int textNumber) {
    const CaptionEntry title[] = {{WindowTitle, 0, textNumber}};
    loadCaptions(form, title);
}

void loadLayoutCaptions(Form& form, int titleNumber, std::span<const ControlSpec> layout) {
    std::vector<CaptionEntry> table = {{WindowTitle, 0, titleNumber}};
    for (const ControlSpec& row : layout)
        if (row.textNumber > 0) table.push_back({row.array, row.index, row.textNumber});
    loadCaptions(form, table);
}

}  // namespace tinctor::ui
