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

#include "engine/well_data.h"
#include "engine/well_query.h"

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

namespace norvessa {

class MyButton;

// The text of a refused query.
QString queryFailureMessage(QueryFailure failure);
// The refusal of a text that is no depth.
inline const QString QueryDepthMessage = QStringLiteral("深度必须是数字（米）");

class frmQuery : public QDialog {
    Q_OBJECT
public:
    explicit frmQuery(const WellData& wellData, QWidget* parent = nullptr);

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

private:
    void showPoint(const WellPoint& point);
    void clearReadouts();

    const WellData& m_data;
    double m_sectionAzimuth = 0;
};

} // namespace norvessa
