# Configures a translated man page, which the build writes, as the English
# one is configured: its @PROJECT_VERSION@ made the version. An unchanged
# page is left as it was, so that nothing made from it is made again.
# Usage: cmake -DPROJECT_VERSION=V -DPAGE=IN -DOUT=OUT -P ConfigureManPage.cmake
configure_file(${PAGE} ${OUT} @ONLY)
