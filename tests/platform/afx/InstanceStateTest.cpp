// What the class library keeps goes with the platform instance: windows still
// up at its end reach their objects as they go, and an object tied to a
// handle is untied when the instance ends and reaches nothing in the next.
#include "tests/platform/HeadlessPlatform.h"

#include "platform/afx/Afx.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const RECT WORK{0, 26, 240, 294};

class CCountingWnd : public CWnd {
public:
    int m_nNcDestroys = 0;
    void PostNcDestroy() override { ++m_nNcDestroys; }
};

TEST(InstanceState, WindowsUpAtTheEndStillReachTheirObjects) {
    CCountingWnd wnd;
    {
        HeadlessPlatform device;
        ASSERT_TRUE(wnd.CreateEx(0, L"", WS_VISIBLE, WORK, nullptr, 0));
    }
    EXPECT_EQ(wnd.m_nNcDestroys, 1);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST(InstanceState, AnObjectOfAnEarlierInstanceNeitherFindsNorDestroysALaterWindow) {
    auto wnd = std::make_unique<CWnd>();
    HWND earlier = nullptr;
    {
        HeadlessPlatform device;
        ASSERT_TRUE(wnd->CreateEx(0, L"", WS_VISIBLE, WORK, nullptr, 0));
        earlier = wnd->m_hWnd;
        // Subclassed over and never given back: the window's end bypasses its object.
        SetWindowLongPtrW(earlier, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    }
    EXPECT_EQ(wnd->m_hWnd, nullptr) << "untied when its instance ended";

    HeadlessPlatform device;
    Recorder rec;
    HWND later = rec.Create(nullptr, WORK);
    EXPECT_EQ(CWnd::FromHandlePermanent(earlier), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(later), nullptr);
    wnd.reset();
    EXPECT_TRUE(IsWindow(later));
}

TEST(InstanceState, AWrapperOfAnEarlierInstanceIsNotFoundFromItsHandle) {
    auto brush = std::make_unique<CBrush>();
    HGDIOBJ earlier = nullptr;
    {
        HeadlessPlatform device;
        ASSERT_TRUE(brush->CreateSolidBrush(RGB(0, 128, 0)));
        earlier = brush->m_hObject;
    }
    EXPECT_EQ(brush->m_hObject, nullptr) << "untied when its instance ended";

    HeadlessPlatform device;
    EXPECT_NE(CGdiObject::FromHandle(earlier), brush.get());
    EXPECT_FALSE(brush->DeleteObject());
}

} // namespace
