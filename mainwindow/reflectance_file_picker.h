#pragma once
// The reflectance text-file picker PATHDIR: lists the files of d:\zqr31\, previews the 31
// reflectance values of a clicked file and on OK copies them into the standard
// (QtxPickTarget 1) or the dyed sample (2). A file that is not a whole, valid curve changes
// no curve and leaves QtxPickTarget 0, as END and closing the window do.
#include <vector>

#include "ui/form.h"
#include "ui/layout.h"

namespace tinctor::mainwindow {

inline constexpr const char* ReflectanceFolder = "d:\\zqr31\\";
inline constexpr int ReflectanceRows = 45;
inline constexpr int ReflectancePickerWidth = 8640;
inline constexpr int ReflectancePickerHeight = 11640;

class PATHDIR : public ui::Form {
    Q_OBJECT

public:
    PATHDIR();

    ui::TextArray Text1{*this, "Text1"};  // 0 the folder read from, 1 the extension filter
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"};  // rows 0-44
    ui::LabelArray Label4{*this, "Label4"};  // captions, the previewed name and values
    ui::ButtonArray Command1{*this, "Command1"};  // 0 END, 1 OK

    void listFolder();
    void rowClick(int row);
    void preview(const std::string& name);

    void Command1_Click(int index);

    // What OK hands over: the 31 values previewed. They are read from a file that stays on disk,
    // so the window holds no work a close could lose; the folder and filter boxes only say where
    // to look and are no part of it.
    ui::WorkImage workToFile() const override;

protected:
    void Form_Activate() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void clearPreview();
    bool taken_ = false;  // OK or END decided what QtxPickTarget says
};

const std::vector<ui::ControlSpec>& reflectanceFilePickerLayout();

}  // namespace tinctor::mainwindow
