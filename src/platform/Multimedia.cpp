/*
 * Carries out the program's multimedia commands: a wave file through a sound effect, or an audio
 * CD through kernel ioctls on the first drive found. CreateMMControl hands out a control from the
 * installed factory, else a platform one. That control routes each command string by its device
 * type: CDAudio goes to the CD, and any other type goes to the wave device. Commands it does not
 * know are ignored.
 */
#include "platform/Multimedia.h"
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <fcntl.h>
#include <map>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Wave sounds through QSoundEffect; a bare file name is resolved against the working directory.
// Each file is loaded once and its effect kept with its audio output: a sound played again
// (one per server PING) is only played, not read, decoded and set up anew. Only one sounds
// at a time: opening the next cuts off the one playing.
class WaveDevice
{
public:
    void open(const QString &file)
    {
        close();
        const QFileInfo fi(QDir::current(), file);
        // A missing file leaves no effect selected, so Play and Stop do nothing until the next
        // Open.
        if (!fi.exists()) return;
        const QString path = fi.absoluteFilePath();
        // Keyed by absolute path, so one file named two ways shares one effect; operator[] creates
        // the empty slot that is filled below.
        auto &kept = m_loaded[path];
        if (!kept) {
            kept = std::make_unique<QSoundEffect>();
            kept->setSource(QUrl::fromLocalFile(path));
        }
        m_effect = kept.get();
    }
    void play() { if (m_effect) m_effect->play(); }
    void stop() { if (m_effect) m_effect->stop(); }
    void close()
    {
        stop();
        m_effect = nullptr;
    }
private:
    std::map<QString, std::unique_ptr<QSoundEffect>> m_loaded;
    QSoundEffect *m_effect = nullptr;
};

// The audio CD through the kernel's CD-ROM interface of the first drive.
class CdDevice
{
public:
    ~CdDevice() { close(); }
    void open()
    {
        // Open on an already open drive keeps its descriptor and its pause state.
        if (m_fd >= 0) return;
        for (const char *dev : {"/dev/cdrom", "/dev/sr0"}) {
            // The devices are tried in order, and the first that opens is kept.
            m_fd = ::open(dev, O_RDONLY | O_NONBLOCK);
            if (m_fd >= 0) break;
        }
        m_paused = false;
    }
    void close()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    void play()
    {
        if (m_fd < 0) return;
        // After a pause, Play resumes where it stopped instead of starting over from the first
        // track.
        if (m_paused) { ioctl(m_fd, CDROMRESUME); m_paused = false; return; }
        cdrom_tochdr hdr{};
        if (ioctl(m_fd, CDROMREADTOCHDR, &hdr) != 0) return;
        playFrom(hdr.cdth_trk0, hdr);
    }
    void pause() { if (m_fd >= 0 && ioctl(m_fd, CDROMPAUSE) == 0) m_paused = true; }
    void stop() { if (m_fd >= 0) ioctl(m_fd, CDROMSTOP); m_paused = false; }
    void step(int delta)
    {
        if (m_fd < 0) return;
        cdrom_tochdr hdr{};
        if (ioctl(m_fd, CDROMREADTOCHDR, &hdr) != 0) return;
        cdrom_subchnl sc{};
        sc.cdsc_format = CDROM_MSF;
        int track = hdr.cdth_trk0;
        // Without a readable current track, stepping counts from the disc's first track. With
        // tracks 1 to 12 and track 12 playing, Next gives 13, which the bound turns back into 12.
        if (ioctl(m_fd, CDROMSUBCHNL, &sc) == 0 && sc.cdsc_trk >= hdr.cdth_trk0) track = sc.cdsc_trk;
        track = qBound(int(hdr.cdth_trk0), track + delta, int(hdr.cdth_trk1));
        playFrom(track, hdr);
    }
private:
    void playFrom(int track, const cdrom_tochdr &hdr)
    {
        cdrom_ti ti{};
        ti.cdti_trk0 = __u8(track);
        // Plays from index 1 of the chosen track through to the last track of the disc.
        ti.cdti_ind0 = 1;
        ti.cdti_trk1 = hdr.cdth_trk1;
        ti.cdti_ind1 = 1;
        ioctl(m_fd, CDROMPLAYTRKIND, &ti);
        m_paused = false;
    }
    int m_fd = -1;
    bool m_paused = false;
};

class PlatformMMControl : public MMControl
{
public:
    void SetDeviceType(const QString &type) override { m_type = type; }
    void SetFileName(const QString &name) override { m_file = name; }
    void SetSwitches(bool, bool, bool) override {}
    void Command(const QString &cmd) override
    {
        // The device type is matched without regard to case; the commands are matched exactly.
        if (m_type.compare(QLatin1String("CDAudio"), Qt::CaseInsensitive) == 0) {
            if (cmd == QLatin1String("Open")) m_cd.open();
            else if (cmd == QLatin1String("Play")) m_cd.play();
            else if (cmd == QLatin1String("Pause")) m_cd.pause();
            else if (cmd == QLatin1String("Stop")) m_cd.stop();
            else if (cmd == QLatin1String("Next")) m_cd.step(1);
            else if (cmd == QLatin1String("Prev")) m_cd.step(-1);
            else if (cmd == QLatin1String("Close")) m_cd.close();
            return;
        }
        if (cmd == QLatin1String("Open")) m_wave.open(m_file);
        else if (cmd == QLatin1String("Play")) m_wave.play();
        else if (cmd == QLatin1String("Stop") || cmd == QLatin1String("Pause")) m_wave.stop();
        else if (cmd == QLatin1String("Close")) m_wave.close();
    }
private:
    QString m_type, m_file;
    WaveDevice m_wave;
    CdDevice m_cd;
};

MMControlFactory &factory()
{
    static MMControlFactory f;
    return f;
}
} // namespace

std::unique_ptr<MMControl> CreateMMControl(const QString &controlName)
{
    // An installed factory takes over for every control name; without one, the name is not used.
    if (factory()) return factory()(controlName);
    return std::make_unique<PlatformMMControl>();
}

void SetMMControlFactory(MMControlFactory f) { factory() = std::move(f); }
