#pragma once
// The toolkit's document folder (the Documents folder beside the data folder) and whole-file
// helpers inside it. Names are relative to that folder: a leading "/" is the separator callers
// write ("/Options.dat"); empty names, absolute paths and "." or ".." parts are refused with a log
// line, so no helper reaches outside the folder or deletes the folder itself.
#include <filesystem>
#include <string>

namespace legacy2d {

class Utils {
public:
    // The document folder, created when it does not exist.
    static std::string SavePath();

    // False when the folder exists (or the name is refused); otherwise creates it.
    static bool CreateDocumentSubDir(const std::string& dirname);
    // Deletes the sub-folder with its contents when it exists.
    static void DeleteDocumentDir(const std::string& dirname);
    // The text asset of that name, or "" when there is none.
    static std::string GetResourceText(const std::string& txt_name);
    // Creates or replaces the file (UTF-8, no byte-order mark is added).
    static void FileSaveString(const std::string& name, const std::string& content);
    // When the file exists, content becomes its whole text (a UTF-8 byte-order mark dropped);
    // otherwise content is left as it was.
    static void FileGetString(const std::string& name, std::string& content);
    // True when any character is outside ASCII.
    static bool IsChineseLetter(const std::string& input);
    // Local "yyyyMMddHHmmssfff" followed by a random number in [1, 10000).
    static std::string PhotoKey();
    // Saves the next drawn frame as a 24-bit PNG to Avatar/<photo_key>_photo.png (the Avatar
    // folder is made by CreateDocumentSubDir("Avatar")).
    static void AvataTakePhotoWin32(const std::string& photo_key);

    // Hooks of platforms that provide a camera, mail or message boxes; none here.
    static void AvataTakeTempPhoto() {}
    static void AvataTakePhoto(const std::string&) {}
    static void ToSendMail(const std::string&, const std::string&, const std::string&) {}
    static int ShowMessageBox1(const std::string&, const std::string&, const std::string&) { return 0; }
    static int ShowMessageBox2(const std::string&, const std::string&, const std::string&,
                               const std::string&) {
        return 0;
    }

    // The full path of a name inside the document folder; false (and a log line naming the
    // caller) when the name is refused.
    static bool DocumentPath(const std::string& name, std::filesystem::path& out, const char* caller);
};

}  // namespace legacy2d
