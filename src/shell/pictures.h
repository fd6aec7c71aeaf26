#pragma once
// The program's pictures: one getter per picture, which opens its resource at the first call and hands
// out the same picture for the rest of the run. A picture that cannot be opened is null, and the next
// call looks for it again.

#include <QString>

#include "platform/picture.h"

// X(getter, resource name)
#define ZQ_PICTURES(X)                                                                             \
    X(img_add_32, "img_add_32.png")                                                                \
    X(img_application_16, "img_application_16.png")                                               \
    X(img_application_32, "img_application_32.png")                                               \
    X(img_world_16, "img_world_16.png")                                                            \
    X(img_background, "img_background.png")                                                        \
    X(img_chart_16, "img_chart_16.png")                                                            \
    X(img_chart_bar_16, "img_chart_bar_16.png")                                                    \
    X(img_chart_bar_32, "img_chart_bar_32.png")                                                    \
    X(img_chart_line_16, "img_chart_line_16.png")                                                  \
    X(img_chart_pie_32, "img_chart_pie_32.png")                                                    \
    X(img_copy_16, "img_copy_16.png")                                                              \
    X(img_data_mining_32, "img_data_mining_32.png")                                                \
    X(img_delete_16, "img_delete_16.png")                                                          \
    X(img_delete_32, "img_delete_32.png")                                                          \
    X(img_export_32, "img_export_32.png")                                                          \
    X(img_network_32, "img_network_32.png")                                                        \
    X(img_peoples_16, "img_peoples_16.png")                                                        \
    X(img_refresh_16, "img_refresh_16.png")                                                        \
    X(img_refresh_32, "img_refresh_32.png")                                                        \
    X(img_reviews, "img_reviews.png")                                                              \
    X(img_vurova_32, "img_vurova_32.png")                                                          \
    X(img_shovel_32, "img_shovel_32.png")                                                          \
    X(img_star_16, "img_star_16.png")                                                              \
    X(img_star_32, "img_star_32.png")                                                              \
    X(img_stop_32, "img_stop_32.png")                                                              \
    X(img_tools_32, "img_tools_32.png")                                                            \
    X(img_user_16, "img_user_16.png")                                                              \
    X(img_user_vurova_16, "img_user_vurova_16.png")                                                \
    X(img_vurova_quorvane_32, "img_vurova_quorvane_32")                                            \
    X(img_vurova_quorvane_128, "img_vurova_quorvane_128")

#define ZQ_DECLARE_PICTURE(getter, resource) const platform::Picture &getter();
ZQ_PICTURES(ZQ_DECLARE_PICTURE)
#undef ZQ_DECLARE_PICTURE

namespace ZQ {

// One picture of the resources, opened at first use and kept once it opened.
class CachedPicture {
public:
    explicit CachedPicture(QString resourceName) : resourceName_(std::move(resourceName)) {}
    const platform::Picture &get();

private:
    QString resourceName_;
    platform::Picture picture_;
};

// A copy of `picture` scaled to fit w by h, keeping its proportions (sides truncated, not rounded); a
// smaller picture is enlarged. Null for a null picture, and when a side of the result would be 0 pixels.
platform::Picture m_prop(const platform::Picture &picture, int w, int h);

} // namespace ZQ
