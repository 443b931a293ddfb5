# One precompiled header of the standard library and QtCore, shared by every area library.
add_library(kervale_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp)
target_link_libraries(kervale_pch PUBLIC Qt6::Core)
target_precompile_headers(kervale_pch PUBLIC
  <algorithm> <cstdint> <cstring> <functional> <map> <memory> <optional>
  <stdexcept> <string> <string_view> <utility> <vector>
  <QByteArray> <QString> <QStringList> <QDateTime> <QList> <QDir> <QFile>)

function(kervale_use_pch target)
  target_precompile_headers(${target} REUSE_FROM kervale_pch)
endfunction()
