// CListBox: the system list box bound to an object (Windows only). The object
// creates and owns the window; owner-drawn lists draw their items through the
// DrawItem virtual, which the parent's WM_DRAWITEM reaches by reflection.
//
// The parent gets WM_MEASUREITEM while the list is being made, before the
// object is bound, so owner-drawn lists set their item height afterwards
// (SetItemHeight) rather than answer it.
#pragma once

#include <windows.h>

#include <string>

#include "ControlArgs.h"
#include "Wnd.h"

class CListBox : public CWnd {
public:
    ~CListBox() override;

    // A child list box (see ControlArgs; the text is not used). PreCreate
    // may change the styles first.
    bool Create(const ControlArgs& args);

    int AddString(const std::string& text);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    void SetCurSel(int index);
    int GetTopIndex() const;
    std::string GetText(int index) const;
    RECT GetItemRect(int index) const;
    void SetItemHeight(int height);
    void SetColumnWidth(int width);

protected:
    virtual void PreCreate(DWORD& /*style*/, DWORD& /*exStyle*/) {}
    // After the window exists and is bound.
    virtual void AfterCreate() {}
    virtual void DrawItem(const DRAWITEMSTRUCT& /*item*/) {}

    bool OnReflectedDrawItem(const DRAWITEMSTRUCT& item) override {
        DrawItem(item);
        return true;
    }
};
