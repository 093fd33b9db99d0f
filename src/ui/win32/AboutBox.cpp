/*
 * Shows the About box as a modal dialog built from an in-memory template that has no controls; the
 * controls, fonts and picture are made when the dialog initialises. ShowModal passes `this` to
 * DialogBoxIndirectParamW. DialogProc stores it in the dialog's DWLP_USER slot at WM_INITDIALOG
 * and forwards each later message to Handle. Handle builds the contents through Create, draws the
 * bevels through Paint, opens link addresses through the shell, and closes the box on Ok or Esc.
 * The fonts, the picture bitmap and the link addresses live in the object and are freed by
 * ShowModal once the dialog returns, so each showing makes them afresh at the current dpi_.
 */
#include "ui/win32/AboutBox.h"

#include "session/AboutHelp.h"
#include "ui/win32/Controls.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/ResourceIds.h"
#include "ui/win32/Resources.h"
#include "ui/win32/ShellCommands.h"
#include "ui/win32/Wide.h"

#include <algorithm>
#include <vector>

namespace sweepora::win32ui {
namespace {

// Lengths at 96 dots per inch.
constexpr int BoxWidth = 335, BoxHeight = 182;
// The picture's sunken frame. The picture control sits 2 units inside it on each side, so its size
// is 94 - 2 - 2 = 90 by 140 - 2 - 2 = 136, the sizes below.
constexpr RECT PictureFrame{8, 8, 8 + 94, 8 + 140};
constexpr int PictureWidth = 90, PictureHeight = 136;
// The right edge that each link's text is aligned to; a link of width w is placed at x =
// LinkRightEdge - w.
constexpr int LinkRightEdge = 318;

// Indexes into fonts_; the order and count must match its five slots.
enum FontIndex { Normal, Maker, CaptionLarge, CaptionSmall, Small };

// The negative height asks for a character height rather than a cell height, scaled with MulDiv's
// rounding: 11 at 144 dpi is 16.5, which becomes -17.
HFONT MakeFont(const wchar_t* face, int height, bool bold, int dpi) {
    return ::CreateFontW(-Scaled(height, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                         FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         CLEARTYPE_QUALITY, DEFAULT_PITCH, face);
}

// The width of a text in a font, in pixels.
int TextWidth(HWND window, HFONT font, const std::wstring& text) {
    // Measures on a device context of the window, selecting the font only for the measurement and
    // restoring the previous object before the context is released.
    HDC dc = ::GetDC(window);
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return size.cx;
}

// An empty dialog template: a borderless popup on top; the controls come at WM_INITDIALOG.
std::vector<WORD> BoxTemplate(const std::string& title) {
    // Starts from a zeroed DLGTEMPLATE. cdit stays 0, so there are no controls, and x, y, cx and
    // cy stay 0, so Create sizes and places the box later.
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto* head = reinterpret_cast<DLGTEMPLATE*>(words.data());
    head->style = WS_POPUP | WS_CLIPCHILDREN; // no border: the bevel is its edge
    head->dwExtendedStyle = WS_EX_TOPMOST;
    words.push_back(0); // no menu
    words.push_back(0); // the dialog class
    // The title follows as a null-terminated UTF-16 string, one WORD per wchar_t; without
    // DS_SETFONT, no font entry follows it.
    for (wchar_t c : Wide(title))
        words.push_back(static_cast<WORD>(c));
    words.push_back(0);
    return words;
}

} // namespace

// Blocks in DialogBoxIndirectParamW until EndDialog is called; the template vector stays alive
// across that call. Afterwards it frees each font and the bitmap and clears box_, so the next call
// starts from nothing.
void AboutBox::ShowModal() {
    const std::vector<WORD> box = BoxTemplate(About().title);
    ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr),
                              reinterpret_cast<const DLGTEMPLATE*>(box.data()), owner_, DialogProc,
                              reinterpret_cast<LPARAM>(this));
    // Freed only after the dialog and its controls are destroyed, because the controls draw with
    // these objects until then.
    for (HFONT& font : fonts_) {
        if (font)
            ::DeleteObject(font);
        font = nullptr;
    }
    if (picture_)
        ::DeleteObject(picture_);
    picture_ = nullptr;
    box_ = nullptr;
}

// At WM_INITDIALOG, lParam is the AboutBox given by ShowModal, and it is kept in DWLP_USER so
// later messages can find it. Messages that arrive before it find 0 there and get FALSE, which
// leaves them to the dialog manager.
INT_PTR CALLBACK AboutBox::DialogProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<AboutBox*>(lParam);
        self->box_ = box;
        ::SetWindowLongPtrW(box, DWLP_USER, lParam);
    }
    auto* self = reinterpret_cast<AboutBox*>(::GetWindowLongPtrW(box, DWLP_USER));
    return self ? self->Handle(message, wParam, lParam) : FALSE;
}

void AboutBox::Create() {
    const AboutFacts facts = About();
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // The face of the system's message font; only the maker's line uses Times New Roman instead.
    const wchar_t* face = metrics.lfMessageFont.lfFaceName;
    fonts_[Normal] = MakeFont(face, 11, false, dpi_);
    fonts_[Maker] = MakeFont(L"Times New Roman", 16, true, dpi_);
    fonts_[CaptionLarge] = MakeFont(face, 13, true, dpi_);
    fonts_[CaptionSmall] = MakeFont(face, 11, true, dpi_);
    fonts_[Small] = MakeFont(face, 9, false, dpi_);

    RECT owner{};
    ::GetWindowRect(owner_, &owner);
    const int width = Scaled(BoxWidth, dpi_), height = Scaled(BoxHeight, dpi_);
    // The owner's screen rectangle is passed as left, top, width, height. shownBefore_ is set only
    // after this call, so only the first showing is placed as a first one.
    const AboutPlace place =
        AboutBoxPlace({owner.left, owner.top, owner.right - owner.left, owner.bottom - owner.top},
                      width, height, shownBefore_, dpi_);
    shownBefore_ = true;
    ::SetWindowPos(box_, HWND_TOPMOST, place.left, place.top, width, height, SWP_NOACTIVATE);

    // The picture sits 2 units inside the frame that Paint draws, so the frame shows around it.
    // SS_NOTIFY makes the static take mouse messages, which the tooltip's subclassing relies on.
    HWND picture = ScaledControl(box_, fonts_[Normal], dpi_, WC_STATICW, "", SS_BITMAP | SS_NOTIFY,
                                 IdAboutPicture, PictureFrame.left + 2, PictureFrame.top + 2,
                                 PictureWidth, PictureHeight);
    // The drawing made for two pixels per point above 100%, else the plain one; each at the
    // box's own size.
    picture_ = DecodePicture(dpi_ > 96 ? IDR_ABOUT_PICTURE_2X : IDR_ABOUT_PICTURE,
                             Scaled(PictureWidth, dpi_), Scaled(PictureHeight, dpi_));
    ::SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture_));
    // A tooltip owned by the box. With TTF_IDISHWND, the tool is the picture control itself, and
    // TTF_SUBCLASS lets the tooltip watch that control's mouse messages without any relaying.
    HWND tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                 0, 0, 0, 0, box_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    // lpszText points into hint, which lives until Create returns, which is past the TTM_ADDTOOLW
    // send.
    const std::wstring hint = Wide(facts.pictureHint);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = box_;
    tool.uId = reinterpret_cast<UINT_PTR>(picture);
    tool.lpszText = const_cast<wchar_t*>(hint.c_str());
    ::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));

    // The box keeps its size: a maker's line wider than its room (a stand-in for the font,
    // another language) is set a little smaller rather than cut.
    const int makerRoom = Scaled(BoxWidth - 136 - 8, dpi_);
    // Shrinks the maker's font one size at a time while the name is wider than its room, down to
    // size 9 at the smallest. For example, at 96 dpi the room is 335 - 136 - 8 = 191 pixels, so a
    // name 205 pixels wide at 16 is retried at 15, then 14, and so on.
    for (int size = 16; size > 9 && TextWidth(box_, fonts_[Maker], Wide(facts.maker)) > makerRoom;
         --size) {
        ::DeleteObject(fonts_[Maker]);
        fonts_[Maker] = MakeFont(L"Times New Roman", size - 1, true, dpi_);
    }
    ScaledControl(box_, fonts_[Maker], dpi_, WC_STATICW, facts.maker,
                  SS_NOPREFIX | SS_LEFTNOWORDWRAP, IdAboutMaker, 136, 8, BoxWidth - 136 - 4, 20);
    // One row per link: the caption's top and the link's top in 96-dpi units, and the caption's
    // font. The first caption is larger, and its link sits 3 units lower to match.
    struct LinkRow {
        int captionId, linkId, captionTop, linkTop;
        HFONT captionFont;
    };
    const LinkRow rows[] = {
        {IdAboutHomeCaption, IdAboutHomeLink, 40, 43, fonts_[CaptionLarge]},
        {IdAboutSupportCaption, IdAboutSupportLink, 72, 72, fonts_[CaptionSmall]},
        {IdAboutFeedbackCaption, IdAboutFeedbackLink, 104, 104, fonts_[CaptionSmall]},
    };
    // Builds rows for at most three links. Links beyond three are dropped; with fewer links, the
    // later rows and addresses_ entries are left as they are.
    for (std::size_t i = 0; i < std::size(rows) && i < facts.links.size(); ++i) {
        const AboutLink& link = facts.links[i];
        // Labels as wide as their texts; the link's text ends on the line of the others'.
        HWND caption =
            ScaledControl(box_, rows[i].captionFont, dpi_, WC_STATICW, link.caption, SS_NOPREFIX,
                          rows[i].captionId, 136, rows[i].captionTop, 0, 17);
        ::SetWindowPos(caption, nullptr, 0, 0,
                       TextWidth(box_, rows[i].captionFont, Wide(link.caption)) + Scaled(2, dpi_),
                       Scaled(17, dpi_), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        // The markup wraps the whole text in a single <a> element, so any click on it is the one
        // link. LWS_RIGHT right-aligns the text in a control first made LinkRightEdge wide from x
        // = 0.
        HWND control = ::CreateWindowExW(
            0, WC_LINK, Wide("<a>" + link.text + "</a>").c_str(),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LWS_RIGHT, 0, Scaled(rows[i].linkTop, dpi_),
            Scaled(LinkRightEdge, dpi_), Scaled(15, dpi_), box_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(rows[i].linkId)),
            ::GetModuleHandleW(nullptr), nullptr);
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[Normal]), FALSE);
        // As wide as the control says its text needs in the link's own font (LM_GETIDEALSIZE),
        // at least as measured, with room for the focus frame.
        SIZE ideal{};
        ::SendMessageW(control, LM_GETIDEALHEIGHT, static_cast<WPARAM>(Scaled(LinkRightEdge, dpi_)),
                       reinterpret_cast<LPARAM>(&ideal));
        // For example, at 96 dpi an ideal width of 120 and a measured width of 118 give 120 + 6 =
        // 126, so the control spans from 318 - 126 = 192 to 318.
        const int linkWidth =
            std::max(static_cast<int>(ideal.cx), TextWidth(box_, fonts_[Normal], Wide(link.text))) +
            Scaled(6, dpi_);
        ::SetWindowPos(control, nullptr, Scaled(LinkRightEdge, dpi_) - linkWidth,
                       Scaled(rows[i].linkTop, dpi_), linkWidth, Scaled(15, dpi_),
                       SWP_NOZORDER | SWP_NOACTIVATE);
        // Pairs the link's control id with its address, at the row's own index, for the WM_NOTIFY
        // lookup in Handle.
        addresses_[i] = {rows[i].linkId, link.address};
    }
    // Ok is the default push button, so Enter presses it.
    HWND ok = ScaledControl(box_, fonts_[Normal], dpi_, WC_BUTTONW, facts.okButton,
                            WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, 245, 148, 75, 25);
    ScaledControl(box_, fonts_[Small], dpi_, WC_STATICW, facts.copyright, SS_NOPREFIX,
                  IdAboutCopyright, 8, 160, 230, 13);
    ::SetFocus(ok);
}

// Draws a sunken edge around the whole client area, the popup's only border, and another around
// the picture's frame, scaled from its 96-dpi corners.
void AboutBox::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(box_, &paint);
    RECT client{};
    ::GetClientRect(box_, &client);
    ::DrawEdge(dc, &client, BDR_SUNKENINNER, BF_RECT);
    RECT frame{Scaled(PictureFrame.left, dpi_), Scaled(PictureFrame.top, dpi_),
               Scaled(PictureFrame.right, dpi_), Scaled(PictureFrame.bottom, dpi_)};
    ::DrawEdge(dc, &frame, BDR_SUNKENINNER, BF_RECT);
    ::EndPaint(box_, &paint);
}

// Returns TRUE for the messages it handles and FALSE to leave the rest to the dialog manager; for
// WM_CTLCOLORSTATIC, the return value is a brush.
INT_PTR AboutBox::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        Create();
        return FALSE; // the focus is set: on Ok
    case WM_PAINT:
        Paint();
        return TRUE;
    case WM_CTLCOLORSTATIC:
        if (::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == IdAboutCopyright) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, RGB(0, 0, 0));
            ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<INT_PTR>(::GetSysColorBrush(COLOR_BTNFACE));
        }
        return FALSE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<NMHDR*>(lParam);
        // A mouse click and Enter on a focused link both open its address; the link is found by
        // its control id in addresses_.
        if (header->code == NM_CLICK || header->code == NM_RETURN) {
            for (const auto& [id, address] : addresses_)
                if (id == static_cast<int>(header->idFrom)) {
                    // The box stays open; the shell's answer is not looked at.
                    try {
                        // Any exception from ShellOpen is swallowed here so that none leaves the
                        // dialog procedure.
                        ShellOpen(address);
                    } catch (...) {
                    }
                    return TRUE;
                }
        }
        return FALSE;
    }
    case WM_COMMAND:
        // Ok and Esc both end the dialog, each with its own id as the result.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(box_, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace sweepora::win32ui
