#include "tool/Unit2.h"

#include "common/NumberText.h"

namespace {

constexpr ui::Color kWhite{255, 255, 255};

// Appends prefix + number for every number of first..last.
void AppendNumbered(std::vector<std::u16string>& items, const std::u16string& prefix, int32_t first, int32_t last) {
  for (int32_t n = first; n <= last; ++n) items.push_back(prefix + IntToText(n));
}

void Fill(ui::ComboBox& list, const std::vector<std::u16string>& items) {
  list.ClearItems();
  for (const auto& item : items) list.AddItem(item);
}

}  // namespace

const std::vector<std::u16string>& ColorItems() {
  static const std::vector<std::u16string> items = [] {
    std::vector<std::u16string> v{u"現在線色"};
    AppendNumbered(v, u"線色", 1, 8);
    v.insert(v.end(), {u"補助線色", u"SXF/黒色", u"SXF/赤色", u"SXF/緑色", u"SXF/青色", u"SXF/黄色", u"SXF/紫色",
                       u"SXF/水色", u"SXF/白色", u"S/濃紫色", u"SXF/茶色", u"SXF/橙色", u"S/明緑色", u"S/明青色",
                       u"S/薄紫色", u"S/明灰色", u"S/暗灰色"});
    AppendNumbered(v, u"SXF-", 17, 256);
    return v;
  }();
  return items;
}

const std::vector<std::u16string>& LineTypeItems() {
  static const std::vector<std::u16string> items = [] {
    std::vector<std::u16string> v{u"現在線種", u"実線",      u"点線1",     u"点線2",    u"点線3",
                                  u"一点鎖線1", u"一点鎖線2", u"二点鎖線1", u"二点鎖線2", u"補助線種"};
    AppendNumbered(v, u"ランダム線", 1, 5);
    AppendNumbered(v, u"倍長線種", 1, 4);
    v.insert(v.end(), {u"SXF/実線", u"SXF/破線", u"跳び破線", u"一点長鎖線", u"二点長鎖線", u"三点長鎖線", u"点線",
                       u"一点鎖線", u"二点鎖線", u"一点短鎖線", u"一点二短鎖線", u"二点短鎖線", u"二点二短鎖線",
                       u"三点短鎖線", u"三点二短鎖線", u"(予約)"});
    AppendNumbered(v, u"SXF-", 17, 32);
    return v;
  }();
  return items;
}

const std::vector<std::u16string>& WidthItems() {
  // The first run follows the host's width steps, the second its common pen widths.
  static const std::vector<std::u16string> items{u"-1",  u"0",   u"10",  u"20",  u"30",  u"40",  u"50",
                                                 u"60",  u"70",  u"80",  u"90",  u"100", u"120", u"150",
                                                 u"200", u"250", u"300", u"13",  u"18",  u"25",  u"35",
                                                 u"50",  u"70",  u"100", u"140", u"200"};
  return items;
}

TFrame2::TFrame2(ui::Container& parent, std::u16string name, int32_t left, int32_t top)
    : ui::Frame(parent, std::move(name), {left, top, kWidth, kHeight}),
      CH1(*this, u"CH1", {0, 4, 16, 17}),
      Edit1(*this, u"Edit1", {16, 0, 49, 24}, ui::kImeOff),
      CH2(*this, u"CH2", {71, 4, 17, 17}),
      CB1(*this, u"CB1", {88, 0, 81, 24}, ui::kImeOff),
      CB2(*this, u"CB2", {170, 0, 97, 24}, ui::kImeOff | ui::kFitItems),
      CB3(*this, u"CB3", {269, 0, 66, 24}, ui::kFreeText | ui::kImeOff) {
  SetColor(kWhite);
  SetFont({kDialogFontName, kDialogFontHeight});
}

void TFrame2::DataInit() {
  CH1.SetChecked(false);
  Edit1.SetText(u"0.0");
  CH2.SetChecked(false);
  Fill(CB1, ColorItems());
  Fill(CB2, LineTypeItems());
  Fill(CB3, WidthItems());
  CB1.SetItemIndex(0);
  CB2.SetItemIndex(0);
  CB3.SetText(u"-1");
}
