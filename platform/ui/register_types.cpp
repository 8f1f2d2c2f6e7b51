/*
 * Registers the UI's enumerations and components under text names in one call, and gives two plain
 * value types their field lists. RegisterUiTypes goes through the enumerations first, then the
 * rectangle transform, which it also hands to the templates, then the other components. The tables
 * are written by hand, so an enumerator or component added elsewhere gets no name from here until
 * it has its own entry.
 */
#include "platform/ui/register_types.h"

#include "platform/engine/reflection.h"
#include "platform/engine/template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/focus_first.h"
#include "platform/ui/focus_skip.h"
#include "platform/ui/focus_target.h"
#include "platform/ui/graphic.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/mask.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"

namespace tamsolo {

// The four sides are bound as fields, straight to the members, where RawImage and RectTransform
// bind properties through setters. The struct therefore has no code of its own that runs when a
// side is written.
void RectOffset::describe(Type<RectOffset>& t) {
    t.field("left", &RectOffset::left)
        .field("right", &RectOffset::right)
        .field("top", &RectOffset::top)
        .field("bottom", &RectOffset::bottom);
}

// A value type like RectOffset: its fields are described here, but RegisterUiTypes gives the type
// itself no name.
void ColorBlock::describe(Type<ColorBlock>& t) {
    t.field("normalColor", &ColorBlock::normalColor)
        .field("highlightedColor", &ColorBlock::highlightedColor)
        .field("pressedColor", &ColorBlock::pressedColor)
        .field("disabledColor", &ColorBlock::disabledColor)
        .field("colorMultiplier", &ColorBlock::colorMultiplier);
}

// The strings are independent of the C++ identifiers. Renaming a class or enumerator in code
// leaves its registered name as it was, while editing a string changes the name that the type or
// value goes by.
void RegisterUiTypes() {
    RegisterEnum<CanvasScaleMode>({{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                   {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    RegisterEnum<ScreenMatchMode>({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                   {"Expand", ScreenMatchMode::Expand},
                                   {"Shrink", ScreenMatchMode::Shrink}});
    // Nested enumerations are listed by the bare name of the value, "Sliced" and not
    // "ImageType::Sliced"; the template argument says which enumeration a table belongs to.
    RegisterEnum<Image::ImageType>({{"Simple", Image::ImageType::Simple},
                                    {"Sliced", Image::ImageType::Sliced},
                                    {"Filled", Image::ImageType::Filled}});
    // "Horizontal" and "Vertical" come back below for the grid's axis. Each table holds values of
    // one enumeration, so equal strings in two tables stand for different types.
    RegisterEnum<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                                     {"Vertical", Image::FillMethod::Vertical},
                                     {"Radial360", Image::FillMethod::Radial360}});
    // The vertical part of the name comes first, then the horizontal one: three rows of three.
    RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                              {"UpperCenter", TextAnchor::UpperCenter},
                              {"UpperRight", TextAnchor::UpperRight},
                              {"MiddleLeft", TextAnchor::MiddleLeft},
                              {"MiddleCenter", TextAnchor::MiddleCenter},
                              {"MiddleRight", TextAnchor::MiddleRight},
                              {"LowerLeft", TextAnchor::LowerLeft},
                              {"LowerCenter", TextAnchor::LowerCenter},
                              {"LowerRight", TextAnchor::LowerRight}});
    RegisterEnum<HorizontalWrapMode>(
        {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    // "Overflow" is in both wrap tables but names two distinct types, so a change to one axis's
    // table leaves the other alone.
    RegisterEnum<VerticalWrapMode>(
        {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
    RegisterEnum<FontStyle>({{"Normal", FontStyle::Normal},
                             {"Bold", FontStyle::Bold},
                             {"Italic", FontStyle::Italic},
                             {"BoldAndItalic", FontStyle::BoldAndItalic}});
    RegisterEnum<ScrollRect::MovementType>({{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                            {"Elastic", ScrollRect::MovementType::Elastic},
                                            {"Clamped", ScrollRect::MovementType::Clamped}});
    RegisterEnum<Slider::Direction>({{"LeftToRight", Slider::Direction::LeftToRight},
                                     {"RightToLeft", Slider::Direction::RightToLeft},
                                     {"BottomToTop", Slider::Direction::BottomToTop},
                                     {"TopToBottom", Slider::Direction::TopToBottom}});
    RegisterEnum<InputField::ContentType>({{"Standard", InputField::ContentType::Standard},
                                           {"IntegerNumber", InputField::ContentType::IntegerNumber},
                                           {"DecimalNumber", InputField::ContentType::DecimalNumber},
                                           {"Alphanumeric", InputField::ContentType::Alphanumeric}});
    // These four strings are also in the TextAnchor table, yet a Corner and a TextAnchor are
    // separate types and do not convert into each other.
    RegisterEnum<GridLayoutGroup::Corner>({{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                           {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                           {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                           {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
    RegisterEnum<GridLayoutGroup::Axis>(
        {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}});
    RegisterEnum<GridLayoutGroup::Constraint>(
        {{"Flexible", GridLayoutGroup::Constraint::Flexible},
         {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
         {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    RegisterEnum<ContentSizeFitter::FitMode>({{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                                              {"MinSize", ContentSizeFitter::FitMode::MinSize},
                                              {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});

    RegisterType<RectTransform>("RectTransform");
    // Takes the address of the type's descriptor, not a copy, so the object that TypeOf returns
    // has to outlive this call. RectTransform::Ensure passes the same descriptor when it replaces
    // a plain transform.
    Template::SetRectType(&TypeOf<RectTransform>());
    RegisterType<Canvas>("Canvas");
    // Registered under its own name as well as serving as a base: RawImage::describe builds on it
    // with inherits<Graphic>().
    RegisterType<Graphic>("Graphic");
    RegisterType<Image>("Image");
    RegisterType<RawImage>("RawImage");
    RegisterType<Text>("Text");
    RegisterType<Mask>("Mask");
    RegisterType<FocusFirst>("FocusFirst");
    RegisterType<FocusSkip>("FocusSkip");
    RegisterType<FocusTarget>("FocusTarget");
    RegisterType<Selectable>("Selectable");
    RegisterType<Button>("Button");
    RegisterType<EventTrigger>("EventTrigger");
    RegisterType<ScrollRect>("ScrollRect");
    RegisterType<Slider>("Slider");
    RegisterType<InputField>("InputField");
    // LayoutGroup has no include of its own above; its declaration comes in through one of the
    // other headers, so trimming those includes can break this line.
    RegisterType<LayoutGroup>("LayoutGroup");
    RegisterType<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RegisterType<VerticalLayoutGroup>("VerticalLayoutGroup");
    RegisterType<GridLayoutGroup>("GridLayoutGroup");
    RegisterType<LayoutElement>("LayoutElement");
    RegisterType<ContentSizeFitter>("ContentSizeFitter");
}

}  // namespace tamsolo
