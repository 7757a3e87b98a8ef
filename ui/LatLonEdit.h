// The coordinate edit control: one latitude or longitude in degrees, typed
// into up to four small numeric fields separated by unit marks, in one of
// three notations chosen from the menu behind its "#" button. It takes over
// a placeholder control of a dialog; each kind (latitude, longitude) keeps
// its last notation in the plug-in's profile.
#pragma once

#include <afxwin.h>

enum {
    LATLON_DMS = 0,          // degrees, minutes, seconds and hundredths
    LATLON_DECIMAL_MIN = 1,  // degrees and decimal minutes
    LATLON_DECIMAL_DEG = 2,  // decimal degrees
    LATLON_NOTATION_COUNT = 3,
    LATLON_FIELD_COUNT = 4,
};

class CLatLonEdit;

// One numeric field of the control: hands the arrow keys that leave it to
// the control and selects its text when it gets the focus.
class CLatLonField : public CEdit {
public:
    CLatLonEdit* m_owner = nullptr;
    int m_index = 0;  // 0 degrees, 1..3 parts

    LRESULT WindowProc(UINT msg, WPARAM wparam, LPARAM lparam) override;
};

class CLatLonEdit : public CStatic {
public:
    explicit CLatLonEdit(bool isLatitude);
    ~CLatLonEdit() override;

    // Takes over the dialog's placeholder control, keeps its id, creates the
    // fields, the marks and the button, shows the value and lays them out.
    BOOL AttachPlaceholder(int placeholderId, CWnd* parent);
    // Splits degrees into the fields of the current notation and shows
    // them; then the degrees field has the focus.
    void SetValue(double degrees);
    // Reads and checks the fields; on a value out of range tells the user
    // and answers false, leaving *degrees alone.
    bool GetValue(double* degrees);
    // The wanted enabled state of the fields, applied once they exist.
    void Enable(bool enable);

    LRESULT WindowProc(UINT msg, WPARAM wparam, LPARAM lparam) override;
    // A Left or Right arrow in field `index`: true when it moved the focus
    // to the neighbouring field and the field must not see the key.
    bool MoveOutOfField(int index, UINT key);

    int m_notation = LATLON_DMS;
    int m_notationChosen = 0;  // 1 once the user chose a notation from the menu
    int m_deg = 0;    // whole degrees, without sign
    int m_part1 = 0;  // minutes; notation 2: millionths of a degree
    int m_part2 = 0;  // seconds; notation 1: ten-thousandths of a minute
    int m_part3 = 0;  // hundredths of a second
    CFont m_font;
    CLatLonField m_fieldEdit[LATLON_FIELD_COUNT];
    CStatic m_unitLabel[LATLON_FIELD_COUNT];
    CButton m_menuButton;
    int m_notCreated = 1;
    int m_isLat = 1;
    int m_enabled = 1;
    int m_updating = 0;
    int m_ctrlId = 0;
    int m_negative = 0;

private:
    // The fields read in the current notation into m_deg .. m_part3 and
    // m_negative; false (after the message) when one is out of range.
    bool ReadFields();
    // Degrees, minutes, seconds and hundredths as the current notation keeps them.
    void StoreInNotation(int min, int sec, int hundredths);
    void ShowFields();
    // c: the font's average character width plus one; h: the height of a
    // digit plus two. Every child is h high; widths are whole cells.
    void MeasureCell(HDC dc, int* c, int* h) const;
    void LayOut();
    void Paint();
    void OnFieldChange(int index);
    void OnMenuButton();
    void SwitchNotation(int notation);
    // The field to the right (step 1) or left (-1) of `index`, or -1.
    int Neighbour(int index, int step) const;
    int VisibleFields() const;

    HBRUSH m_windowBrush = nullptr;  // the marks' background
};
