#include "ui/caption_loader.h"

#include <QApplication>
#include <QPointer>
#include <exception>
#include <filesystem>
#include <vector>

#include "colour/caption_table.h"
#include "engine/records/record_batch.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "platform/numeric_text.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/windows.h"

namespace tinctor::ui {

void recoverLanguageChoice() { engine::recoverRecordChanges(colour::captionFilePath(1).parent_path()); }

void chooseLanguage(int16_t languageCycle) {
    if (languageCycle < 1) {
        recoverLanguageChoice();
        colour::readStoredLanguage();
        return;
    }
    // The language record and the settings record land together or not at all.
    const std::vector<uint8_t> languageRecord = colour::languageChoiceRecord(languageCycle);
    engine::RecordBatch batch;
    if (platform::makeFolders("d:\\dozi"))
        batch.put(colour::captionFilePath(1), colour::LanguageRecord, languageRecord, colour::blankCaptionRecord(),
                  {0, colour::CaptionMinimumRecords, colour::CaptionMaxRecord});
    auto& buffer = engine::shared().SettingsBuffer;
    buffer.clear();
    buffer.setChars(1, 1, platform::formatNumber(languageCycle, "0"));
    // Without a data folder yet (before the first setup) the language is stored on its own.
    std::error_code noFolder;
    if (std::filesystem::is_directory(engine::settingsFilePath(56).parent_path(), noFolder))
        engine::putSettingsRecords(batch, 56, 1, {buffer});
    if (!batch.commit()) logRefusal("the language chosen could not be stored");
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
