# Precompiled headers. A cold build on two cores spends most of its time parsing the same Qt,
# standard and GoogleTest headers again in every source, so each kind of target reuses one:
#   kervale_use_pch          the standard library and QtCore (every area library);
#   kervale_use_widgets_pch  that plus QtGui and QtWidgets (the libraries that build forms);
#   kervale_use_test_pch     that plus GoogleTest (test executables and their helpers;
#                            cmake/KervaleTesting.cmake).
# GCC takes a header only when the macros it tested are defined alike (CMake passes
# -Winvalid-pch, which names a header it refuses), so each function also links the Qt modules its
# header was built with.
set(kervale_pch_std
  <algorithm> <cstdint> <cstring> <functional> <map> <memory> <optional>
  <stdexcept> <string> <string_view> <utility> <vector>)
set(kervale_pch_qtcore
  <QByteArray> <QString> <QStringList> <QDateTime> <QList> <QDir> <QFile>)
# What the forms and their tests include most, beyond the shared header.
set(kervale_pch_more
  <array> <QFileInfo> <QObject> <QPointer> <QTimer> <QVariant> <QRegularExpression>)
set(kervale_pch_qtwidgets
  <QApplication> <QWidget> <QDialog> <QAction> <QPushButton> <QLineEdit> <QComboBox>
  <QCheckBox> <QRadioButton> <QButtonGroup> <QLabel> <QFrame> <QGroupBox> <QVBoxLayout>
  <QHBoxLayout> <QFormLayout> <QListWidget> <QTableWidget> <QHeaderView> <QDateEdit>
  <QTimeEdit> <QPlainTextEdit>)

add_library(kervale_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp)
target_link_libraries(kervale_pch PUBLIC Qt6::Core)
target_precompile_headers(kervale_pch PUBLIC ${kervale_pch_std} ${kervale_pch_qtcore})

add_library(kervale_widgets_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp)
target_link_libraries(kervale_widgets_pch PUBLIC Qt6::Widgets)
target_precompile_headers(kervale_widgets_pch PUBLIC
  ${kervale_pch_std} ${kervale_pch_qtcore} ${kervale_pch_more} ${kervale_pch_qtwidgets})

function(kervale_use_pch target)
  target_precompile_headers(${target} REUSE_FROM kervale_pch)
endfunction()

function(kervale_use_widgets_pch target)
  target_link_libraries(${target} PRIVATE Qt6::Widgets)
  target_precompile_headers(${target} REUSE_FROM kervale_widgets_pch)
endfunction()
