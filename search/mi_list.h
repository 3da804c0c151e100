#pragma once
// The metamerism-index comparison list MIVRL: up to eight candidate dye combinations of the
// candidate list (list file 99), each predicted for the current standard, priced and compared
// by metamerism index and colour difference under six illuminants. The rows worth keeping are
// given colour numbers ("lines") and appended to the job archive as new jobs; "列印" also shows
// them on the recipe sheet LIST9.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "colour/curve.h"
#include "colour/weighting_table_set.h"
#include "platform/bounded.h"
#include "ui/caption_loader.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/picture_box.h"
#include "ui/position_memory.h"

#include "engine/jobs/job_records.h"
#include "engine/jobs/job_save.h"

namespace tinctor::engine {
struct MiRowResult;
}

namespace tinctor::search {

inline constexpr int MiRows = 8;

class MIVRL : public ui::Form {
    Q_OBJECT

public:
    MIVRL();

    ui::ButtonArray Command1{*this, "Command1"};  // 0 Enb, 2 確認, 3 列印, 4 清除
    ui::LabelArray Label1{*this, "Label1"};    // dye names, 9 a row
    ui::LabelArray Label2{*this, "Label2"};    // concentrations, 9 a row
    ui::LabelArray Label3{*this, "Label3"};    // row numbers
    ui::LabelArray Label4{*this, "Label4"};    // illuminant choice, 6 a row
    ui::LabelArray Label5{*this, "Label5"};    // colour differences, 6 a row
    ui::LabelArray Label6{*this, "Label6"};    // headings, toggles, header labels, line numbers
    ui::LabelArray Label7{*this, "Label7"};    // wavelengths
    ui::LabelArray Label8{*this, "Label8"};    // the standard's reflectance
    ui::LabelArray Label9{*this, "Label9"};    // predicted reflectance, 31 a row
    ui::LabelArray Label10{*this, "Label10"};  // the row recorded in each line
    ui::LabelArray Label11{*this, "Label11"};  // illuminant for all rows
    ui::LabelArray Label12{*this, "Label12"};  // metamerism index of each row
    ui::LabelArray Label13{*this, "Label13"};  // cost of each row
    ui::TextArray Text1{*this, "Text1"};       // 0-3 header, 4-11 colour numbers of the lines
    std::array<ui::PictureBox*, MiRows> Picture1{};

    // Window variables (they keep their values while the window is closed).
    int16_t PickTargetRow = 0;
    int16_t FirstActivationDone = 0;
    int16_t CurrentRow = 0;
    int16_t DeleteArmed = 0;
    int16_t CopyArmed = 0;
    int16_t RowsLoaded = 0;
    int16_t SelectAllOn = 0;
    platform::Bounded<int16_t, 0, 8> LineRows;
    platform::Bounded<int16_t, 0, 8> RowIlluminants;
    // Each row's own material (0: the row is empty): its dyes are read, computed and saved with it.
    platform::Bounded<int16_t, 0, 8> RowMaterials;
    // The header box a phrase picked through one of the header labels goes to (1-3), 0 none.
    int16_t PhraseTargetBox = 0;
    // The main window's recipe dyes and material at the first activation: row 1 while the
    // candidate list is empty.
    platform::Bounded<std::string, 1, 9> MainRecipeNames;
    int16_t MainRecipeMaterial = 0;
    ui::WindowPosition Position{60, 16, ui::PositionRule::AlwaysSave};
    // The weighting tables of the illuminants the row loop switches between, kept for one loop.
    colour::WeightingTableSet Tables;

    // Handlers.
    void Command1_Click(int index);
    void Label1_Click(int index);
    void Label3_Click(int index);
    void Label4_Click(int index);
    void Label6_Click(int index);
    void Label10_Click(int index);
    void Label11_Click(int index);

    // The window's procedures.
    void HUGET(int16_t& count, int16_t& first, int16_t& last);
    void PRINT1(int row);
    void DE666(int row, const engine::MiRowResult& result);
    void P7P7AA(int row);
    void GGG12();
    void CO7777();
    // Line j's job for the jobs a confirm files together (engine::fileJobs): to be appended, to
    // replace its earlier filing from this window, filed already as it stands (nothing new
    // filed), or not filed for want of dyes. A job to file goes into `jobs`, with the index in
    // Filings it replaces (-1: none) into `replaces`.
    enum class LineSave { Appended, Replaced, FiledBefore, NoDyes, Failed };
    LineSave PUT5566(int line, const std::string& month, std::vector<engine::JobFiling>& jobs, std::vector<int>& replaces);
    // Files the jobs planned by PUT5566 as one change and notes them in Filings; false: none filed.
    bool fileLineJobs(const std::string& month, std::vector<engine::JobFiling>& jobs, const std::vector<int>& replaces,
                      const std::vector<int>& lines);
    // The job line j would file now; false when its row has no dye.
    bool lineJob(int line, engine::JobRecord& job) const;
    void ZQ03C(int picture, int mode, const colour::Curve& curve, int colour, int style);
    void pvbvb();

    // The number of records in the candidate list.
    static int32_t candidateCount();

    // The jobs the lines would file now (each line's colour number, header texts and recipe;
    // a line that records no row "files nothing"), beside those of them this opening has filed
    // as they stand: a close is refused while they differ.
    ui::WorkImage workToFile() const override;
    ui::WorkImage workOnFile() const override;
    QWidget* closeControl() override { return &Command1[0]; }

    // What this opening of the window filed, to file each line once: the job as written, where.
    struct Filing {
        int line = 0;
        std::string book, month;
        int32_t record = 0;
        engine::JobRecord written;  // the job as the line gave it
        engine::JobRecord stored;   // the record as read back from the archive after filing
    };
    std::vector<Filing> Filings;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    void firstActivation();
    void takeDyeTablePick();
    void takePhrase();
    void clearRow(int row);
    void loadRow(int row);
    void selectRow(int row);
    void recordLine(int line);
    void clearLines();
    void saveLines(int button);
    void buildListRequest();
    void closeWindow();
    // The cause of a refusal for want of a colour number in the header.
    std::function<bool()> noColourNumber();
    const Filing* filingOf(const engine::JobRecord& job) const;
    bool lineUnfiled(int line) const;
    // The lines' jobs as work items; `filedOnly`: only those filed as they stand.
    ui::WorkImage linesImage(bool filedOnly) const;
    // Says which lines the last "確認" or "列印" did not file anew.
    void showFilingNote(const std::vector<int>& before, const std::vector<int>& replaced);
    // The lines of the note, kept so that a change of language words it again.
    std::vector<int> noteFiledBefore_, noteReplaced_;

    bool stopRows_ = false;  // a close asked the row loop to stop
    bool activationPending_ = false;
    bool closingByHandler_ = false;
    void showMainRecipeRow();
};

const std::vector<ui::ControlSpec>& miListLayout();
const std::vector<ui::CaptionEntry>& miListCaptions();
int miListWidth();
int miListHeight();
// The place of picture i (0..7) in twips.
QRect miListPicturePlace(int index);

}  // namespace tinctor::search
