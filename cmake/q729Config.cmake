# find_package(q729): the host data exchange class TJGdata as q729::exchange
# (with the helpers it needs, q729::common).
include("${CMAKE_CURRENT_LIST_DIR}/q729Targets.cmake")
