# Configures a man page as the build installs it, the English one or a
# translation the build writes: its @PROJECT_VERSION@ made the version, and
# its empty .Os, which the page leaves to the build (so that no catalog asks
# a translator for it), the program's name and version, which man shows at
# the foot of the page. An unchanged page is left as it was, so that nothing
# made from it is made again.
# Usage: cmake -DPROJECT_VERSION=V -DPROGRAM_NAME=NAME -DPAGE=IN -DOUT=OUT -P ConfigureManPage.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${PAGE} text)
string(FIND "${text}" "\n.Os\n" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no empty .Os line for the program's name and version")
endif()
string(REPLACE "\n.Os\n" "\n.Os \"${PROGRAM_NAME}\" @PROJECT_VERSION@\n" text "${text}")
file(CONFIGURE OUTPUT ${OUT} CONTENT "${text}" @ONLY)
