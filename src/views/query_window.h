#pragma once

// frmQuery: the well at one depth. The box Text1 takes a measured depth
// (井深) or, chosen in Combo1 beside it, a vertical depth (垂深); 查询 (or
// Enter in the box) shows the point: measured depth, inclination, azimuth,
// vertical depth, north, east, displacement, closure azimuth, the vertical
// section (视平移) on the projection azimuth the section view opens with, and
// whether the point is a station (测点), lies between stations (内插) or ahead
// of the last one (外推). A text that is no depth, or a depth the well has
// no point at, is refused with a message and the readouts are emptied. The
// window reads the store only; its owner computes before opening it.
//
// With the well's facts the depths and lengths are in its unit, a depth
// above the tie-on is refused, 方位 is the azimuth as typed and the readouts
// the facts add (engine/station_columns.h) follow: 方位(修正) beside 方位,
// 海拔垂深 beside 垂深, the point's 造斜率 and 方位变化率 after 视平移; with a
// plan the point's 设计井深, 距设计, 上下偏差 and 左右偏差 after them.

#include "engine/station_columns.h"
#include "engine/well_data.h"
#include "engine/well_design.h"
#include "engine/well_query.h"

#include <QDialog>
#include <QString>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace norvessa {

class MyButton;

// The refusal of a text that is no depth, in metres.
inline const QString QueryDepthMessage = QStringLiteral("深度必须是数字（米）");

class frmQuery : public QDialog {
    Q_OBJECT
public:
    // A well without a plan.
    explicit frmQuery(const WellData& wellData, QWidget* parent = nullptr);
    // The well with its design, whose plan the point is compared with;
    // `design` outlives the window.
    frmQuery(const WellData& wellData, const WellDesign& design, QWidget* parent = nullptr);

    // Runs the query on the box's text; false when it was refused.
    bool query();

    // Readouts in this order: 井深, 井斜, 方位, 垂深, 南北, 东西, 位移,
    // 闭合方位, 视平移, 类型.
    static constexpr int ReadoutCount = 10;

    QComboBox* Combo1 = nullptr;   // "井深" or "垂深"
    QLineEdit* Text1 = nullptr;    // the depth, m
    MyButton* MyButton1 = nullptr; // "查询"
    MyButton* MyButton2 = nullptr; // "退出"
    QLabel* Label2 = nullptr;      // the projection azimuth of 视平移
    std::array<QLineEdit*, ReadoutCount> readouts{};
    // The readouts the facts and plan add, in the order of `addedColumns`.
    std::vector<AddedColumn> addedColumns;
    std::vector<QLineEdit*> addedReadouts;

private:
    void showPoint(const WellPoint& point);
    void clearReadouts();

    const WellData& m_data;
    const WellPlan& m_plan;
    double m_sectionAzimuth = 0;
};

} // namespace norvessa
