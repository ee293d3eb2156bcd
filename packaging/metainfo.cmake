# Writes the software-centre metainfo from its template. The game's web page, its source
# repository and where the store screenshots are served are known only once the project is
# published: an address left empty leaves its element out (and no screenshots without a place
# that serves them), so no made-up address ever reaches a software centre.
#
#   include(metainfo.cmake) then sw_write_metainfo(TEMPLATE OUTPUT), or as a script:
#   cmake -DSW_METAINFO_IN=... -DSW_METAINFO_OUT=... -DSW_APP_ID=... -DPROJECT_VERSION=...
#         [-DSPARKWHEEL_HOMEPAGE=URL] [-DSPARKWHEEL_REPOSITORY=URL] [-DSW_SCREENSHOT_URL=URL]
#         -P metainfo.cmake
# A screenshot address left empty is the repository's committed pictures, when the repository is
# known. An address that is set must be https and plain (no spaces, quotes or markup), since it is
# written into XML as it stands; anything else stops the configuration, naming it.

function(sw_check_address name value)
  if(value STREQUAL "")
    return()
  endif()
  if(NOT value MATCHES "^https://[A-Za-z0-9.-]+(/[^ \t\r\n\"'<>&]*)?$")
    message(FATAL_ERROR "${name} must be an https address without spaces, quotes or markup, not \"${value}\"")
  endif()
endfunction()

# The address the store screenshots are served from, or empty when none is known.
function(sw_screenshot_address out)
  sw_check_address(SPARKWHEEL_REPOSITORY "${SPARKWHEEL_REPOSITORY}")
  sw_check_address(SW_SCREENSHOT_URL "${SW_SCREENSHOT_URL}")
  if(NOT SW_SCREENSHOT_URL STREQUAL "")
    string(REGEX REPLACE "/+$" "" url "${SW_SCREENSHOT_URL}")
  elseif(NOT SPARKWHEEL_REPOSITORY STREQUAL "")
    string(REGEX REPLACE "/+$" "" url "${SPARKWHEEL_REPOSITORY}")
    set(url "${url}/raw/main/packaging/screenshots")
  else()
    set(url "")
  endif()
  set(${out} "${url}" PARENT_SCOPE)
endfunction()

function(sw_write_metainfo template output)
  sw_check_address(SPARKWHEEL_HOMEPAGE "${SPARKWHEEL_HOMEPAGE}")
  sw_screenshot_address(shots)
  set(SW_METAINFO_URLS "")
  if(NOT SPARKWHEEL_HOMEPAGE STREQUAL "")
    string(APPEND SW_METAINFO_URLS "\n  <url type=\"homepage\">${SPARKWHEEL_HOMEPAGE}</url>")
  endif()
  if(NOT SPARKWHEEL_REPOSITORY STREQUAL "")
    string(APPEND SW_METAINFO_URLS "\n  <url type=\"vcs-browser\">${SPARKWHEEL_REPOSITORY}</url>")
  endif()
  set(SW_METAINFO_SCREENSHOTS "")
  if(NOT shots STREQUAL "")
    set(SW_METAINFO_SCREENSHOTS "
  <screenshots>
    <screenshot type=\"default\">
      <caption>The title with the high score, over the intro's sky</caption>
      <image type=\"source\" width=\"1280\" height=\"720\">${shots}/title.png</image>
    </screenshot>
    <screenshot>
      <caption>Riding up the rows of a desert level with the fuse burning</caption>
      <image type=\"source\" width=\"1280\" height=\"720\">${shots}/ride.png</image>
    </screenshot>
    <screenshot>
      <caption>The tally counts the fuse left into the score and awards the trophy</caption>
      <image type=\"source\" width=\"1280\" height=\"720\">${shots}/tally.png</image>
    </screenshot>
  </screenshots>")
  endif()
  configure_file("${template}" "${output}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  sw_write_metainfo("${SW_METAINFO_IN}" "${SW_METAINFO_OUT}")
endif()
